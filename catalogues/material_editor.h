#pragma once
// The material editor: one material with its price, waste norm, units and
// kind. Made at its first use and kept for the run (shell/run_dialog.h),
// reused modally by the materials register, which fills the fields before
// and converts them after.

#include "shell/run_dialog.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmMaterialEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMaterialEditor(QWidget* parent);

    QLineEdit* edID;
    QLineEdit* edArt;
    QLineEdit* edName;
    QLineEdit* edPrice;
    QLineEdit* edPrior;
    QLineEdit* edNorma;
    QLineEdit* edIzm;
    QCheckBox* isSM;
    QLineEdit* edEdit_izm;
    QLineEdit* edEdit_k;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TRunDialog<TfrmMaterialEditor> frmMaterialEditor;
