#pragma once
// The product type editor: one type name. Created once at program start and
// reused modally by the product types register.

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

extern TfrmTypeEditor* frmTypeEditor;
