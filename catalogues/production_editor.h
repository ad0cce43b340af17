#pragma once
// The product editor: a window inside the main window (several may be open)
// that enters a new product or changes one: name, type (chosen in the product
// types register opened as a picker), description file and two drawings. On
// Ok it stores the product and tells the products register that opened it
// (WM_PRODUCTS_CHANGED). It keeps no geometry.

#include "catalogues/types_izd.h"
#include "shell/mdi_child.h"
#include "db/query.h"

#include <QPointer>

#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;
class TDrawingFrame;

class TfrmProductionEditor : public TMdiChild {
    Q_OBJECT
public:
    // ACodeProd: the product's code, -1 for a new product. ACaller: the
    // products register, which owns the editor and receives its message.
    TfrmProductionEditor(int32_t ACodeProd, QWidget* ACaller);

    QLineEdit* edName;
    QLineEdit* edType;
    QPushButton* Button1;
    QLineEdit* edFileName;
    QPushButton* Button2;
    QLineEdit* edPic1;
    QPushButton* Button5;
    QLineEdit* edPic2;
    QPushButton* Button6;
    TDrawingFrame* Image1;
    TDrawingFrame* Image2;
    QPushButton* Button3;
    QPushButton* Button4;
    QLineEdit* edCode_type;
    QLineEdit* edCode_prod;

    // The types picker the type button opened last.
    TfrmTypesIzd* TypesForm() const { return FTypesForm; }

    // What the buttons do once their file dialog has given a file.
    void DescriptionFileChosen(const QString& path);
    void DrawingChosen(QLineEdit* field, const QString& path);

    // The buttons: type, description file, drawings, Ok.
    void Button1Click();
    void Button2Click();
    void Button5Click() { ChooseDrawing(edPic1); }
    void Button6Click() { ChooseDrawing(edPic2); }
    void Button3Click();

protected:
    void FormShow() override;
    void windowMessage(const TWindowMessage& message) override;

private:
    // WM_CHILD_DONE from the types picker `picker`.
    void WMTypeChosen(const TfrmTypesIzd& picker);
    void ChooseDrawing(QLineEdit* field);
    void edPic1Change(const QString& text);
    void edPic2Change(const QString& text);

    int32_t FCodeProd;
    QPointer<QWidget> FCaller;
    QPointer<TfrmTypesIzd> FTypesForm;
    db::Query IBQuery;
};
