#pragma once
// The period dialog (TfrmGetPeriod): a group box with the date pickers "С"
// (dtpFrom) and "ПО" (dtpTo), both in the Russian long date form ("1 декабря
// 2026 г."), and the buttons
// "Ок" and "Отмена" (also Esc). Enter in dtpFrom moves to dtpTo, Enter in
// dtpTo to "Ок" without pressing it; a further Enter presses the focused
// button. At every showing dtpFrom has the focus with its day marked, so that
// a date is typed digit by digit (forms/date_picker.h). Made at its first use
// and kept for the run (global frmGetPeriod, shell/run_dialog.h), fixed in
// size and centred over the main window; the period commands set its captions
// and dates before each showing.

#include "shell/run_dialog.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class TfrmGetPeriod : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetPeriod(QWidget* parent);

    QGroupBox* GroupBox1;
    QLabel* Label1;   // "С"
    QDateEdit* dtpFrom;
    QLabel* Label2;   // "ПО"
    QDateEdit* dtpTo;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TRunDialog<TfrmGetPeriod> frmGetPeriod;
