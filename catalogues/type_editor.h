#pragma once
// The product type editor: one type name. Made at its first use and kept for
// the run (shell/run_dialog.h), reused modally by the product types register.

#include "shell/run_dialog.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmTypeEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTypeEditor(QWidget* parent);

    QLineEdit* edName;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TRunDialog<TfrmTypeEditor> frmTypeEditor;
