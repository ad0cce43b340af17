#pragma once
// The products register: products with their type, description file and
// drawings, the two drawings of the current product below the grid, a filter
// by type name, previous and next row. New and edit open product editors,
// which tell the register when they have saved. As a picker it serves the
// order editor with WM_PRODUCT_PICKED and the product's code.

#include "forms/register_form.h"
#include "shell/error_handler.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class TDrawingFrame;

class TfrmProductions : public TRegisterForm {
    Q_OBJECT
public:
    explicit TfrmProductions(QWidget* caller = nullptr);
    static TfrmProductions* CreatePicker(QWidget* ACaller) { return open<TfrmProductions>(ACaller); }

    void RefreshProd();

    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    TDrawingFrame* Image1;
    TDrawingFrame* Image2;

    // The previous and next row buttons and their commands.
    QAction* tbPrior;
    QAction* tbNext;
    void PriorClick() { guarded([this] { MoveCurrent(-1); }); }
    void NextClick() { guarded([this] { MoveCurrent(1); }); }

protected:
    void FormShow() override;
    void Refresh() override { RefreshProd(); }
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Pick() override;
    void IBQueryAfterScroll() override;
    void windowMessage(const TWindowMessage& message) override;

private:
    // WM_PRODUCTS_CHANGED from a product editor: the list is reloaded.
    void WMRefreshProd() { RefreshProd(); }
};
