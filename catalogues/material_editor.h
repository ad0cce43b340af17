#pragma once
// The material editor: one material with its price, waste norm, units and
// kind. Created once at program start and reused modally by the materials
// register, which fills the fields before and converts them after.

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

extern TfrmMaterialEditor* frmMaterialEditor;
