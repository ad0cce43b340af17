/*
 * Builds the orders filter dialog and maps its controls to and from a TOrderFilter. The
 * constructor lays out four rows, each a group beside its check box, then sets the tab order and
 * wires the buttons and check boxes. Each showing reloads the stored filter from the settings file
 * through Load, and Filter reads the controls back. UpdateSwitches enables each group exactly when
 * its check box is checked. It runs after every toggle and at the end of every Load.
 */
#include "orders/order_filter_dialog.h"

#include "forms/editor_layout.h"
#include "orders/order_display.h"
#include "shell/calendar.h"
#include "shell/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

// Defined here to back the extern declaration in the header.
TRunDialog<TfrmOrderFilter> frmOrderFilter;

namespace {

// A group box with "с" and "по" and their date pickers.
QGroupBox* dateRange(QWidget* parent, const char* caption, QDateEdit*& from, QDateEdit*& to)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* row = new QHBoxLayout(box);
    // The pickers are handed back through the reference arguments, so the caller's member pointers
    // are set while the box is built.
    from = datePicker(box, "dd.MM.yyyy");
    to = datePicker(box, "dd.MM.yyyy");
    auto* fromLabel = new QLabel(QString::fromUtf8("с"), box);
    auto* toLabel = new QLabel(QString::fromUtf8("по"), box);
    fromLabel->setBuddy(from);
    toLabel->setBuddy(to);
    row->addWidget(fromLabel);
    row->addWidget(from);
    row->addSpacing(12);
    row->addWidget(toLabel);
    row->addWidget(to);
    row->addStretch();
    return box;
}

QGroupBox* radioGroup(QWidget* parent, const char* caption, const std::array<const char*, 3>& items,
                      QButtonGroup*& group)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* row = new QHBoxLayout(box);
    // Buttons get the ids 0, 1 and 2 in item order, so checkedId is the status or payment value
    // itself, and -1 when nothing is checked.
    group = new QButtonGroup(box);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(items[i]), box);
        group->addButton(button, static_cast<int>(i));
        row->addWidget(button);
    }
    row->addStretch();
    return box;
}

// Selects item `value` of the group: above the last the last, below 0 none.
void selectItem(QButtonGroup* group, int32_t value)
{
    const int last = static_cast<int>(group->buttons().size()) - 1;
    // With three buttons, a value of 5 gives index 2, the last, and -1 matches no id, so nothing
    // ends up checked.
    const int index = std::min<int32_t>(value, last);
    // Exclusivity is lifted while the states are set, because an exclusive group will not let its
    // checked button be unchecked. Without this, an index that matches no button would leave the
    // old selection in place.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(group->id(button) == index);
    }
    group->setExclusive(true);
}

} // namespace

TfrmOrderFilter::TfrmOrderFilter(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Фильтр заказов"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Column 0, which holds the groups, takes all the extra width, while the check boxes keep
    // their own width.
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(16);
    GroupBox1 = dateRange(this, "Дата заказа", DateTimePicker1, DateTimePicker2);
    GroupBox2 = dateRange(this, "Дата выполнения", DateTimePicker3, DateTimePicker4);
    RadioGroup1 = radioGroup(this, "Статус заказа", kOrderStatusNames, RadioItems1);
    RadioGroup2 = radioGroup(this, "Оплата заказа", {"Не оплачен", "Частично оплачен", "Полностью оплачен"},
                             RadioItems2);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Фильтровать по дате заказа"), this);
    CheckBox2 = new QCheckBox(QString::fromUtf8("Фильтровать по дате выполнения"), this);
    CheckBox3 = new QCheckBox(QString::fromUtf8("Фильтровать по статусу заказа"), this);
    CheckBox4 = new QCheckBox(QString::fromUtf8("Фильтровать по оплате заказа"), this);
    const std::array<std::pair<QGroupBox*, QCheckBox*>, 4> rows = {{{GroupBox1, CheckBox1},
                                                                    {GroupBox2, CheckBox2},
                                                                    {RadioGroup1, CheckBox3},
                                                                    {RadioGroup2, CheckBox4}}};
    // Row r holds group r in column 0 and its switch in column 1.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        grid->addWidget(rows[static_cast<std::size_t>(row)].first, row, 0);
        grid->addWidget(rows[static_cast<std::size_t>(row)].second, row, 1);
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    layout->addLayout(okCancelRow(this, "Ок", "Отмена", Button1, Button2));
    // As the default button, Button1 is pressed by Enter, which accepts the dialog.
    Button1->setDefault(true);
    resize(553, 296);

    // the tab order runs down the rows: a part, then its switch; then the buttons
    QList<QWidget*> order = {DateTimePicker1, DateTimePicker2, CheckBox1, DateTimePicker3, DateTimePicker4, CheckBox2};
    for (QAbstractButton* item : RadioItems1->buttons()) {
        order.append(item);
    }
    order.append(CheckBox3);
    for (QAbstractButton* item : RadioItems2->buttons()) {
        order.append(item);
    }
    order.append({CheckBox4, Button1, Button2});
    // setTabOrder(a, b) puts b after a, so chaining each consecutive pair gives the whole
    // sequence.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
        // Each toggle recomputes all four groups, not only the group that belongs to the toggled
        // box.
        connect(box, &QCheckBox::toggled, this, [this] { UpdateSwitches(); });
    }
}

void TfrmOrderFilter::showEvent(QShowEvent* event)
{
    // Reading on each show drops whatever the controls held after an earlier showing was
    // cancelled.
    Load(TOrderFilter::Read(*frmMain->Ini, Today()));
    QDialog::showEvent(event);
}

void TfrmOrderFilter::Load(const TOrderFilter& filter)
{
    CheckBox1->setChecked(filter.ByOrderDate);
    CheckBox2->setChecked(filter.ByCompletionDate);
    CheckBox3->setChecked(filter.ByStatus);
    CheckBox4->setChecked(filter.ByPayment);
    DateTimePicker1->setDate(filter.OrderDateFrom);
    DateTimePicker2->setDate(filter.OrderDateTo);
    DateTimePicker3->setDate(filter.CompletionDateFrom);
    DateTimePicker4->setDate(filter.CompletionDateTo);
    selectItem(RadioItems1, filter.StatusValue);
    selectItem(RadioItems2, filter.PaymentValue);
    // This call is needed even though toggled calls UpdateSwitches too. setChecked with an
    // unchanged state emits no toggled signal, so the groups would otherwise keep their previous
    // enabled state.
    UpdateSwitches();
}

TOrderFilter TfrmOrderFilter::Filter() const
{
    TOrderFilter f;
    f.ByOrderDate = CheckBox1->isChecked();
    f.ByCompletionDate = CheckBox2->isChecked();
    f.ByStatus = CheckBox3->isChecked();
    f.ByPayment = CheckBox4->isChecked();
    f.OrderDateFrom = DateTimePicker1->date();
    f.OrderDateTo = DateTimePicker2->date();
    f.CompletionDateFrom = DateTimePicker3->date();
    f.CompletionDateTo = DateTimePicker4->date();
    // checkedId returns the id of the checked button, 0 to 2, or -1 when none is checked.
    f.StatusValue = RadioItems1->checkedId();
    f.PaymentValue = RadioItems2->checkedId();
    return f;
}

// CheckBox1Click .. CheckBox4Click: each box switches its controls, with the
// group that holds them, so that the group's title greys with them.
void TfrmOrderFilter::UpdateSwitches()
{
    GroupBox1->setEnabled(CheckBox1->isChecked());
    GroupBox2->setEnabled(CheckBox2->isChecked());
    RadioGroup1->setEnabled(CheckBox3->isChecked());
    RadioGroup2->setEnabled(CheckBox4->isChecked());
}
