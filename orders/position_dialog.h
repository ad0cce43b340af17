#pragma once
// The position dialog "Детализация позиции" (`TfrmGetPosInf`): one order
// position, a row of orderdetail, in a window inside the main window, opened
// by the order editor (its owner, which it tells with WM_POSITION_SAVED when
// OK has stored the position).
//
// It shows the product with its type and drawing, the quantity, the
// product's sizes, the choice of the basic materials and the additional
// materials added by hand. Sizes, the selection text and the additional
// materials are stored the moment they change; the calculated part (glass,
// area, basic materials) and the sums only by OK (orders/position_calc.h).
//
// - Opening: the position and its product; the drawing (one that cannot be
//   loaded is reported and the frame stays empty); the calculation of the
//   product, whose failure is reported and leaves the window without sizes
//   and additional materials; "Автоподбор размеров" only when the product
//   has automatic sizes; a sizes row per size name of the product when the
//   position has none yet; the rows in the order they were made.
// - Sizes: a value reaches the database only as a whole number, on Enter,
//   when the focus leaves the sizes for another control of the dialog, and
//   after the automatic sizes; the first value that is refused stops the walk
//   over the rows with its box.
// - The choice of the basic materials becomes the position's selection text
//   and the default one of the settings.
// - Additional materials: picked in the materials register, their quantity
//   asked in the entry unit and stored in the stock unit.
// - OK: orders/position_calc.h; then the editor is told and the window closes.
// A change that finds its position gone (deleted meanwhile) is an error that
// says nothing was saved.

#include "catalogues/materials.h"
#include "calc/product/raschet.h"
#include "forms/query_grid.h"
#include "orders/position_calc.h"
#include "shell/mdi_child.h"
#include "db/query.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDrawingFrame;
class TQuantityEdit;
class TSizesEditor;

class TfrmGetPosInf : public TMdiChild {
    Q_OBJECT
public:
    // ACodePos: the position. AOwner: the order editor.
    TfrmGetPosInf(int32_t ACodePos, QWidget* AOwner);
    ~TfrmGetPosInf() override;
    static TfrmGetPosInf* Create(int32_t ACodePos, QWidget* AOwner) { return open<TfrmGetPosInf>(ACodePos, AOwner); }

    // Reopens the additional materials.
    void RefreshSM();

    int32_t CodePos() const { return FCodePos; }
    // The position's selection text as the dialog holds it.
    const std::string& BasicMaterials() const { return FBasicMaterials; }
    TfrmMaterials* MaterialsForm() const { return FMaterialsForm; }

    // The commands.
    void Button5Click();   // "Выбор основных материалов"
    void Button1Click();   // "Автоподбор размеров"
    void Button2Click();   // "Добавить": the materials picker
    void Button3Click();   // "Удалить": the current additional material
    void Button4Click();   // "Ok"
    // The walk over the sizes (also when the focus leaves them).
    void VLEditorExit();

    QGroupBox* GroupBox3;      // "Изделие"
    QLineEdit* edName;
    QLineEdit* edType;
    TQuantityEdit* edQTY;
    QPushButton* Button5;
    TDrawingFrame* Image1;     // with Label4, its note "(пусто)"
    QGroupBox* GroupBox1;      // "Дополнительные материалы"
    TQueryGrid* DBGrid1;
    QPushButton* Button2;
    QPushButton* Button3;
    QGroupBox* GroupBox2;      // "Размеры изделия"
    TSizesEditor* VLEditor;
    QPushButton* Button4;      // "Ok"
    QPushButton* Button1;      // "Автоподбор размеров"

protected:
    void FormShow() override;
    void FormClose() override;
    void windowMessage(const TWindowMessage& message) override;

private:
    void VLEditorEnter();
    void WMMaterialChosen(const TfrmMaterials& picker);
    // The size check of the current row: a refused value is said in a box.
    bool CheckSize(int row);
    void StoreSize(int row);
    void StoreSelection(const std::string& text);
    void LoadSizes(const std::string& sizeNames);
    TPositionInput Input() const;
    // The calculation of the position's product; nullptr when it cannot be
    // made (its error shown).
    std::unique_ptr<TRaschet> ProductCalculation() const;

    QPointer<QWidget> FOwnerForm;
    int32_t FCodePos;
    std::string FProdFile;
    QPointer<TfrmMaterials> FMaterialsForm;
    std::string FBasicMaterials;
    db::Query IBQuerySM;
    db::Query IBQuery;
    db::Query IBQuery1;
    TPositionCalc FCalc;
};
