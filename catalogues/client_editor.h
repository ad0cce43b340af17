#pragma once
// The client editor: one client or own firm with its requisites and, for an
// own firm, the bare file name of its contract template. Made at its first
// use and kept for the run (shell/run_dialog.h), reused modally by the clients
// register, which fills the fields before and reads them after.

#include "shell/run_dialog.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmClientEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmClientEditor(QWidget* parent);

    QLineEdit* edName;
    QLineEdit* edAddr;
    QLineEdit* edPhones;
    QLineEdit* edINN;
    QLineEdit* edKPP;
    QLineEdit* edRS;
    QLineEdit* edKS;
    QLineEdit* edBIK;
    QLineEdit* edDOP;
    QLineEdit* edDocName;
    QPushButton* Button1;
    QCheckBox* isMyFirm;
    QPushButton* btOk;
    QPushButton* btCancel;

    // Takes a chosen template file: its bare name goes to edDocName; a name
    // that cannot be stored as a bare name is refused with a box.
    void TemplateChosen(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
};

extern TRunDialog<TfrmClientEditor> frmClientEditor;
