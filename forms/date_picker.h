#pragma once
// A date field with its calendar drop-down that takes typed dates field by
// field, in every display form (dd.MM.yyyy, or the long "1 декабря 2026 г."):
//
// - the day, the month and the year are fields of their own, and the field
//   that has the keyboard is always marked whole: a click marks the field
//   under the mouse, the focus coming back marks the field last used, so
//   typed digits replace the field's value and never land beside it;
// - a month shown by its name takes digits as well: "3" is March, "1" then
//   "2" December; once no further digit could make a month the next field is
//   marked, as after a day or a year typed in full (Qt's own fields do the
//   same). A day beyond the new month's last day becomes that last day.

#include <QDateEdit>

class TDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit TDatePicker(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True when the month is shown by its name (MMM or MMMM).
    bool monthByName() const;
    // A digit typed into the month shown by its name.
    void typeMonthDigit(int digit);
    void markNextSection();

    QString typedMonth_;   // the digits typed into the month so far
};
