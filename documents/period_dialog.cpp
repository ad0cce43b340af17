/*
 * Builds the period dialog's widgets and keeps the single instance that the period commands reuse.
 * The constructor puts the two labelled date pickers in a group box above the OK/Cancel row, then
 * sets the tab order and the Enter chain and wires the buttons to accept and reject. showEvent
 * gives the focus back to the first picker each time the dialog appears.
 */
#include "documents/period_dialog.h"

#include "forms/editor_layout.h"
#include "forms/enter_chain.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRunDialog<TfrmGetPeriod> frmGetPeriod;

namespace {

// The Russian long date, "1 декабря 2026 г." (Qt's own long form adds the
// day of the week).
constexpr const char* kLongDate = "d MMMM yyyy 'г.'";

} // namespace

TfrmGetPeriod::TfrmGetPeriod(QWidget* parent) : QDialog(parent)
{
    GroupBox1 = new QGroupBox(this);
    auto* row = new QHBoxLayout(GroupBox1);
    Label1 = new QLabel(QString::fromUtf8("С"), GroupBox1);
    dtpFrom = datePicker(GroupBox1, kLongDate);
    Label2 = new QLabel(QString::fromUtf8("ПО"), GroupBox1);
    dtpTo = datePicker(GroupBox1, kLongDate);
    Label1->setBuddy(dtpFrom);
    Label2->setBuddy(dtpTo);
    row->addWidget(Label1);
    row->addWidget(dtpFrom, 1);
    row->addSpacing(8);
    row->addWidget(Label2);
    row->addWidget(dtpTo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(okCancelRow(this, "Ок", "Отмена", btnOk, btnCancel));
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(dtpFrom, dtpTo);
    setTabOrder(dtpTo, btnOk);
    setTabOrder(btnOk, btnCancel);
    new TEnterChain(this, {dtpFrom, dtpTo, btnOk});
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGetPeriod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    dtpFrom->setFocus(Qt::TabFocusReason);   // its day marked, as the date is typed from it
}
