// Typing dates into the date fields, in the short form of the editors and
// the filter and in the long form of the period dialog: by the keyboard
// from the first field on, and into a field clicked with the mouse.

#include "forms/editor_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

constexpr const char* kShort = "dd.MM.yyyy";
constexpr const char* kLong = "d MMMM yyyy 'г.'";

class DatePicker : public ::testing::Test {
protected:
    std::unique_ptr<QDateEdit> open(const char* format, const QDate& shown)
    {
        std::unique_ptr<QDateEdit> picker(datePicker(nullptr, format));
        picker->setDate(shown);
        picker->show();
        QApplication::setActiveWindow(picker.get());
        return picker;
    }

    // A click in the middle of the field that shows `part` of the text.
    static void click(QDateEdit* picker, const QString& part)
    {
        auto* line = picker->findChild<QLineEdit*>();
        const int start = static_cast<int>(line->text().indexOf(part));
        ASSERT_GE(start, 0) << part.toStdString();
        line->setCursorPosition(start + static_cast<int>(part.size()) / 2);
        const QPoint spot = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, spot);
    }
};

TEST_F(DatePicker, TheKeyboardTypesDayMonthAndYearFromTheFirstField)
{
    const struct {
        const char* format;
        const char* keys;
        QDate typed;
    } cases[] = {
        {kShort, "15032025", QDate(2025, 3, 15)},
        {kShort, "7", QDate(2026, 12, 7)},
        {kLong, "15", QDate(2026, 12, 15)},
        {kLong, "1532025", QDate(2025, 3, 15)},
        {kLong, "3112", QDate(2026, 12, 31)},   // "1" waits for a second digit of the month
        {kLong, "300", QDate(2026, 12, 30)},    // no month 0: December stays
        {kLong, "31122027", QDate(2027, 12, 31)},
        {kLong, "312", QDate(2026, 2, 28)},     // the 31st of February is its last day
    };
    for (const auto& c : cases) {
        auto picker = open(c.format, QDate(2026, 12, 1));
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(picker.get(), c.keys);
        EXPECT_EQ(picker->date(), c.typed) << c.format << " " << c.keys;
    }
}

TEST_F(DatePicker, AClickMarksTheFieldThatTheDigitsReplace)
{
    const struct {
        const char* format;
        const char* field;
        const char* keys;
        QDate typed;
    } cases[] = {
        {kShort, "15", "7", QDate(2026, 12, 7)},
        {kShort, "15", "28", QDate(2026, 12, 28)},
        {kShort, "12", "3", QDate(2026, 3, 15)},
        {kShort, "2026", "2025", QDate(2025, 12, 15)},
        {kLong, "15", "28", QDate(2026, 12, 28)},
        {kLong, "декабря", "3", QDate(2026, 3, 15)},
        {kLong, "декабря", "11", QDate(2026, 11, 15)},
        {kLong, "2026", "2025", QDate(2025, 12, 15)},
    };
    for (const auto& c : cases) {
        auto picker = open(c.format, QDate(2026, 12, 15));
        picker->setFocus(Qt::TabFocusReason);
        click(picker.get(), QString::fromUtf8(c.field));
        QTest::keyClicks(picker.get(), c.keys);
        EXPECT_EQ(picker->date(), c.typed) << c.format << " " << c.field << " " << c.keys;
    }
}

TEST_F(DatePicker, TheFocusComingBackMarksTheFieldLastUsedAndTabTheFirst)
{
    QWidget dialog;
    QDateEdit* picker = datePicker(&dialog, kLong);
    auto* other = new QLineEdit(&dialog);
    other->move(0, 40);
    picker->setDate(QDate(2026, 12, 15));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    picker->setFocus(Qt::ActiveWindowFocusReason);
    QTest::keyClicks(picker, "7");   // the day, then on to the month
    EXPECT_EQ(picker->date(), QDate(2026, 12, 7));
    other->setFocus();
    picker->setFocus(Qt::ActiveWindowFocusReason);
    QTest::keyClicks(picker, "9");
    EXPECT_EQ(picker->date(), QDate(2026, 9, 7));
    other->setFocus();
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker, "15");
    EXPECT_EQ(picker->date(), QDate(2026, 9, 15));
}

} // namespace
