/*
 * An MDI child that edits the coefficients and the program title kept in the main window's ini
 * file. FormShow fills the fields from the ini file and reopens the profiles query. Apply
 * (Button1Click) parses each field, writes it back and passes the new title to the main window.
 * Nothing is written until Apply is pressed.
 */
#include "shell/settings_window.h"

#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/settings_names.h"
#include "shell/single_line.h"
#include "shell/text_boundary.h"
#include "shell/typed_char_filter.h"
#include "text/russian_format.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// An edit with its label on a row of a form.
QLineEdit* labeledEdit(QFormLayout* form, const QString& label)
{
    auto* edit = new QLineEdit;
    form->addRow(label, edit);
    return edit;
}

// Converts a number formatted by rusfmt::formatFloat from CP1251 bytes to Qt text for a field.
QString floatText(double value)
{
    return qtext::fromCp1251(rusfmt::formatFloat(value));
}

} // namespace

TfrmSettings::TfrmSettings()
    : TMdiChild(nullptr, ini::geometry::settingsWindow), IBQuery(frmMain->IBDatabase, frmMain->IBTransaction)
{
    setWindowTitle(QStringLiteral("Настройки"));

    auto* coefficients = new QGroupBox(QStringLiteral("Коэффициенты"));
    auto* coefficientsLayout = new QFormLayout(coefficients);
    LabeledEdit1 = labeledEdit(coefficientsLayout, QStringLiteral("Курс"));
    LabeledEdit2 = labeledEdit(coefficientsLayout, QStringLiteral("Рентабельность"));
    // the coefficients take digits and the decimal comma among the typed characters
    auto* keyFilter = new TTypedCharFilter(QStringLiteral("0123456789,"), this);
    LabeledEdit1->installEventFilter(keyFilter);
    LabeledEdit2->installEventFilter(keyFilter);

    auto* fields = new QFormLayout;
    fields->addRow(coefficients);
    Edit1 = labeledEdit(fields, QStringLiteral("Стоимость монтажа за 1 кв. м."));
    Edit2 = labeledEdit(fields, QStringLiteral("Процентная ставка кредита"));
    Edit3 = labeledEdit(fields, QStringLiteral("Следующий номер договора"));
    edCap = labeledEdit(fields, QStringLiteral("Заголовок программы"));
    // The title is capped at the longest value the ini file takes and kept to a single line.
    edCap->setMaxLength(static_cast<int>(TIniFile::MaxValueLength));
    keepSingleLine(edCap);

    Button1 = new QPushButton(QStringLiteral("Применить"));
    Button5 = new QPushButton(QStringLiteral("Закрыть"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button5);

    auto* layout = new QVBoxLayout(body());
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    onSignal(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button5, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmSettings::FormShow()
{
    TMdiChild::FormShow();
    const TIniFile& ini = *frmMain->Ini;
    using namespace ini::coefficients;
    // A missing key reads as 0, so a fresh ini file shows 0 in every numeric field and the default
    // title.
    LabeledEdit1->setText(floatText(ini.ReadFloat(section, rate, 0)));
    LabeledEdit2->setText(floatText(ini.ReadFloat(section, profitability, 0)));
    Edit1->setText(floatText(ini.ReadFloat(section, installation, 0)));
    Edit2->setText(floatText(ini.ReadFloat(section, credit, 0)));
    Edit3->setText(qtext::fromCp1251(rusfmt::formatInt(ini.ReadInteger(section, contractNumber, 0))));
    edCap->setText(qtext::fromCp1251(ini.ReadString(ini::global::section, ini::global::programTitle, ru("Окна"))));
    // Reopens the profiles query each time the window is shown, so rows changed since the last
    // showing appear.
    RefreshProf();
}

void TfrmSettings::RefreshProf()
{
    IBQuery.close();
    IBQuery.setSql("select * from profiles");
    IBQuery.open();
}

void TfrmSettings::Button1Click()
{
    TIniFile& ini = *frmMain->Ini;
    using namespace ini::coefficients;
    // Each field is parsed from its CP1251 bytes. The title is written to the ini file before the
    // main window receives it.
    ini.WriteFloat(section, rate, rusfmt::floatFromText(qtext::toCp1251(LabeledEdit1->text())));
    ini.WriteFloat(section, profitability, rusfmt::floatFromText(qtext::toCp1251(LabeledEdit2->text())));
    ini.WriteFloat(section, installation, rusfmt::floatFromText(qtext::toCp1251(Edit1->text())));
    ini.WriteFloat(section, credit, rusfmt::floatFromText(qtext::toCp1251(Edit2->text())));
    ini.WriteInteger(section, contractNumber, rusfmt::intFromText(qtext::toCp1251(Edit3->text())));
    const std::string title = qtext::toCp1251(edCap->text());
    ini.WriteString(ini::global::section, ini::global::programTitle, title);
    frmMain->setProgramTitle(title);
}

void TfrmSettings::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape clicks Close, which closes the window without writing anything; every other key
        // goes to the base class.
        Button5->click();
        return;
    }
    TMdiChild::keyPressEvent(event);
}
