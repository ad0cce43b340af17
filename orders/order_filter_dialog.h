#pragma once
// The orders filter dialog "Фильтр заказов": an order-date range, a
// completion-date range, one status and one payment state, each switched on
// by its check box (a switched-off part keeps its values but cannot be
// changed; its group, title and all, is shown greyed). Made at its first use
// and kept for the run (global frmOrderFilter, shell/run_dialog.h), shown
// modally by a register's filter command; every time it is shown it loads the
// stored filter, and the register stores what it holds after OK.

#include "orders/order_filter.h"
#include "shell/run_dialog.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

class TfrmOrderFilter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOrderFilter(QWidget* parent);

    // Shows `filter`: a status or payment value above 2 selects the last
    // item, one below 0 none.
    void Load(const TOrderFilter& filter);
    // What the controls hold (a radio group without a selected item gives -1).
    TOrderFilter Filter() const;

    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QGroupBox* GroupBox1;   // "Дата заказа"
    QGroupBox* GroupBox2;   // "Дата выполнения"
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QGroupBox* RadioGroup1;
    QGroupBox* RadioGroup2;
    QButtonGroup* RadioItems1;
    QButtonGroup* RadioItems2;
    QPushButton* Button1;   // "Ок"
    QPushButton* Button2;   // "Отмена"

protected:
    // FormShow: loads the stored filter.
    void showEvent(QShowEvent* event) override;

private:
    void UpdateSwitches();
};

extern TRunDialog<TfrmOrderFilter> frmOrderFilter;
