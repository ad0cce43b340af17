#pragma once
// The order editor "Содержание заказа": one order, new or stored, in a window
// inside the main window, opened by an orders register (its owner, which it
// tells with WM_CHILD_DONE when it closes). Two tabs: "Шапка заказа" (the
// header, here) and "Позиции заказа" (the positions); the bottom button
// "Сохранить" saves the header.
//
// The header: dates, customer (chosen in the clients register opened as a
// picker; the customer's address becomes the delivery address), paid sum
// (editable after "Изменить"), order sum, note, delivery address, status,
// area and installation, credit, the own firm the contract is made from, the
// contract number ("Автономер" draws the next one from the settings) and the
// two price coefficients.
//
// A new order is only a number that getordercode foretold until its first
// save. While it is new, no statement addresses it by that number (another
// editor may save an order under it first): the header tab looks up no order
// row and the chosen own firm is kept on screen. The first save inserts the
// row, takes the code the database gave it (RETURNING), shows it, stores it
// as the register's remembered order and then stores the chosen own firm.
// A stored order's own firm is stored the moment it is chosen.
//
// The positions (orders/order_positions.cpp): the order's positions with
// product, type, sums, quantity, glass and area; below them the current
// position's additional materials, its product's drawing and its sizes. Add
// picks a product in the products register and opens the position dialog on
// the new position (a new order must be saved first); delete removes a
// position with its materials; "Детализация позиции" (or a double click)
// opens the dialog on the current one, which tells the editor when it has
// saved. "Пересчитать" re-prices every position and the order sum
// (orders/order_sums.h) and shows the new sum; it waits for a new order's
// first save.

#include "catalogues/clients.h"
#include "catalogues/productions.h"
#include "orders/order_sums.h"
#include "shell/mdi_child.h"
#include "db/query.h"
#include "text/date_utils.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TDrawingFrame;
class TQueryGrid;

class TfrmOrderDetail : public TMdiChild {
    Q_OBJECT
public:
    // AIsNew: the order is not stored yet. AOwner: the orders register.
    // ACodeOrder: the order's code (for a new order the one foretold).
    TfrmOrderDetail(bool AIsNew, QWidget* AOwner, int32_t ACodeOrder);

    // The register's fillings right after creation: the defaults of a new
    // order, or the stored header of an existing one.
    void SetNewOrderDefaults();
    void LoadOrder();

    // What other windows and the documents read while the editor is open.
    int32_t CodeOrder() const { return FCodeOrder; }
    bool IsNew() const { return FIsNew; }
    std::string CodeText() const;        // edCode: "%.6d" of the code
    TDateRec DateOrder() const;          // dtpDateOrder
    std::string ClientName() const;      // edClient
    std::string AddrDest() const;        // edAddrDest; throws on a character outside code page 1251
    std::string NumDocText() const;      // edNumDoc, as typed
    bool MontCounted() const;            // isMont: the installation counts in the order sum
    bool CreditCounted() const;          // isCredit: the credit counts in the order sum
    TfrmClients* ClientsForm() const { return FClientsForm; }
    TfrmProductions* ProductsForm() const { return FProductsForm; }

    // The current row of the positions list, which the position documents
    // read: whether there is one, its code_pos (0 when none), and its fields
    // (NULL when none): code_pos, name, type_name, summa_pos, summa_sm, QTY,
    // pic1, pic2, filename, basicmaterials, glass_type, winsq.
    bool HasCurrentPosition() const;
    int32_t CurrentCodePos() const;
    const db::Value& PositionField(std::string_view name) const;

    // The document commands connect the position document buttons of every
    // editor made from then on (the program sets this once at start).
    static void SetDocumentCommands(std::function<void(TfrmOrderDetail&)> connect);

    // The commands.
    void btnBrowseClick();                       // "...": the clients picker
    void btnReCalcClick();                       // "Изменить": the paid sum becomes editable
    void Button8Click();                         // "Автономер"
    void Button2Click();                         // "Сохранить"
    void SelectMyFirm(int index);                // the user chooses an own firm (then myFirmChange)
    void Button1Click();                         // "Пересчитать"
    void CalcOrderSumma();
    void Button3Click();                         // "Добавить позицию"
    void Button4Click();                         // "Удалить позицию"
    void Button5Click();                         // "Детализация позиции" (also a double click)
    void RefreshPos();
    void RefreshSm();

    // Header tab.
    QLineEdit* edCode;
    QDateEdit* dtpDateOrder;
    QDateEdit* dtpDateComplite;
    QLineEdit* edClient;
    QPushButton* btnBrowse;
    QLineEdit* edCodeClient;   // hidden: code_client of the customer, empty when none is chosen
    QLineEdit* edSumma_opl;
    QPushButton* btnReCalc;
    QLineEdit* edSumma_order;
    QPushButton* Button1;      // "Пересчитать": the order sum, built with the positions
    QLineEdit* edPrim;
    QLineEdit* edAddrDest;
    QComboBox* ComboBox1;      // status
    QLineEdit* edPlos;
    QLineEdit* edMont;
    QLineEdit* edTotal;
    QCheckBox* isMont;
    QLineEdit* edCredit;
    QCheckBox* isCredit;
    QComboBox* myFirm;         // own firms' names
    QComboBox* ComboBox2;      // hidden: code_client of each own firm, at the same index
    QLineEdit* edNumDoc;
    QPushButton* Button8;      // "Автономер"
    QLineEdit* edK1;
    QLineEdit* edK2;
    QPushButton* Button2;      // "Сохранить"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;        // "Шапка заказа"
    QWidget* TabSheet2;        // "Позиции заказа"

    // Positions tab.
    QLabel* Label2;            // the order's title line
    QPushButton* Button3;      // "Добавить позицию"
    QPushButton* Button4;      // "Удалить позицию"
    QPushButton* Button5;      // "Детализация позиции"
    QPushButton* Button6;      // "Калькуляция позиции": disabled until the documents connect it
    QPushButton* Button7;      // "Тех карта позиции": disabled until the documents connect it
    TQueryGrid* DBGrid1;       // the positions
    QSplitter* Splitter1;
    TQueryGrid* DBGridSM;      // the current position's additional materials
    TDrawingFrame* Image1;     // the current position's drawing
    QLabel* lbSizes;           // the current position's sizes

protected:
    void FormShow() override;
    void FormClose() override;
    void windowMessage(const TWindowMessage& message) override;

private:
    void TabSheet1Show();
    void BuildPositionsTab();
    void TabSheet2Show();
    void IBQueryDetailAfterScroll();
    void WMProductChosen(int64_t codeProd);
    void WMPositionSaved();
    void myFirmChange();
    void WMClientChosen(const TfrmClients& picker);
    void SetCode(int32_t code);
    // The update of the chosen own firm; nothing when none is chosen.
    void StoreMyFirm();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<TfrmClients> FClientsForm;
    QPointer<TfrmProductions> FProductsForm;
    bool FIsNew;
    QPointer<QWidget> FOrdersForm;
    int32_t FCodeOrder;
    db::Query IBQuery;
    db::Query IBQueryRep;
    db::Query IBQueryDetail;
    db::Query IBQuerySM;
    TOrderSums FOrderSums;
};
