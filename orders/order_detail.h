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

#include "catalogues/clients.h"
#include "shell/mdi_child.h"
#include "db/query.h"
#include "text/date_utils.h"

#include <QPointer>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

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

    // The commands.
    void btnBrowseClick();                       // "...": the clients picker
    void btnReCalcClick();                       // "Изменить": the paid sum becomes editable
    void Button8Click();                         // "Автономер"
    void Button2Click();                         // "Сохранить"
    void SelectMyFirm(int index);                // the user chooses an own firm (then myFirmChange)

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

protected:
    void FormShow() override;
    void FormClose() override;
    void windowMessage(const TWindowMessage& message) override;

private:
    void TabSheet1Show();
    void myFirmChange();
    void WMClientChosen(const TfrmClients& picker);
    void SetCode(int32_t code);
    // The update of the chosen own firm; nothing when none is chosen.
    void StoreMyFirm();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<TfrmClients> FClientsForm;
    bool FIsNew;
    QPointer<QWidget> FOrdersForm;
    int32_t FCodeOrder;
    db::Query IBQuery;
    db::Query IBQueryRep;
};
