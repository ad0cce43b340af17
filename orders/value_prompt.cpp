/*
 * Builds the one-number prompt: a label with its buddy line edit over an OK and Cancel row, OK
 * being the default button and accepting the dialog, Cancel rejecting it. A filter on the edit
 * turns Enter into a click on OK and drops printable characters other than digits and the comma.
 */
#include "orders/value_prompt.h"

#include "forms/editor_layout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRunDialog<TfrmGetValue> frmGetValue;

TfrmGetValue::TfrmGetValue(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("frmGetValue"));
    setMinimumWidth(314);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    LabeledEdit1 = new QLineEdit(this);
    Label1->setBuddy(LabeledEdit1);
    LabeledEdit1->installEventFilter(this);
    layout->addWidget(Label1);
    layout->addWidget(LabeledEdit1);
    // okCancelRow sets Button1 and Button2, so both are in place before setDefault and connect use
    // them.
    layout->addLayout(okCancelRow(this, "Ок", "Отмена", Button1, Button2));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGetValue::SetLabel(const QString& label)
{
    Label1->setText(label);
}

void TfrmGetValue::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus goes into the edit on every showing, since the one dialog is reused.
    LabeledEdit1->setFocus();
}

bool TfrmGetValue::eventFilter(QObject* watched, QEvent* event)
{
    // LabeledEdit1KeyPress: digits and the comma pass, Enter presses "Ок"
    if (watched == LabeledEdit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // click() emits clicked, which accepts the dialog.
            Button1->click();
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && text[0] != QChar(',')
            && !(text[0] >= QChar('0') && text[0] <= QChar('9'))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
