/*
 * Installs the document commands on the orders register and on the order editor.
 * ConnectDocumentCommands gives each form class a setup routine through SetDocumentCommands, and
 * that routine enables the form's buttons and connects them. A register command receives the whole
 * form. An editor command first copies the current position's grid fields and the editor's header
 * values into a request struct, then hands it to the matching docs routine. Every connection
 * captures the form by reference and names the form as its context object.
 */
#include "documents/register_documents.h"

#include "documents/calculation.h"
#include "documents/commercial_offer.h"
#include "documents/contract.h"
#include "documents/invoice.h"
#include "documents/technical_card.h"
#include "orders/order_detail.h"
#include "orders/orders_register.h"
#include "shell/error_handler.h"

#include <QPushButton>

namespace {

// Enables the action and ties its triggered signal to the command. The form is captured by
// reference and is also the connection's context, so the command always runs on the form that owns
// the button.
void connectCommand(TfrmOrders& form, QAction* button, void (*command)(TfrmOrders&))
{
    button->setEnabled(true);
    onSignal(button, &QAction::triggered, &form, [&form, command] { command(form); });
}

// The position calculation of the editor's current position, from the
// editor's values as they stand; nothing without a current position.
void positionCalculation(TfrmOrderDetail& editor)
{
    // Without a current position no request is built, so a click does nothing at all: no message
    // and no document.
    if (!editor.HasCurrentPosition()) return;
    docs::PositionCalculationRequest request;
    request.Owner = &editor;
    request.CodePos = editor.PositionField("code_pos");
    request.Qty = editor.PositionField("QTY");
    request.Winsq = editor.PositionField("winsq");
    request.ProductName = editor.PositionField("name");
    request.CodeText = editor.CodeText();
    request.DateOrder = editor.DateOrder();
    request.ClientName = editor.ClientName();
    request.NumDocText = editor.NumDocText();
    request.MontCounted = editor.MontCounted();
    docs::makePositionCalculation(request);
}

// The technical card of the editor's current position, likewise.
void positionTechnicalCard(TfrmOrderDetail& editor)
{
    if (!editor.HasCurrentPosition()) return;
    docs::PositionTechnicalCardRequest request;
    request.Owner = &editor;
    request.CodePos = editor.PositionField("code_pos");
    request.Qty = editor.PositionField("QTY");
    request.ProductName = editor.PositionField("name");
    request.ProductFile = editor.PositionField("filename");
    request.Pic1 = editor.PositionField("pic1");
    request.BasicMaterials = editor.PositionField("basicmaterials");
    request.CodeText = editor.CodeText();
    request.DateOrder = editor.DateOrder();
    request.ClientName = editor.ClientName();
    request.NumDocText = editor.NumDocText();
    request.AddrDest = editor.AddrDest();
    docs::makePositionTechnicalCard(request);
}

} // namespace

void ConnectDocumentCommands(TfrmMain&)
{
    // Wires the register's buttons: ToolButton6 makes the contract, 7 the commercial offer, 11 the
    // invoice, 10 the order calculation and 9 the order technical card.
    TfrmOrders::SetDocumentCommands([](TfrmOrders& form) {
        connectCommand(form, form.ToolButton6, docs::makeContract);
        connectCommand(form, form.ToolButton7, docs::makeCommercialOffer);
        connectCommand(form, form.ToolButton11, docs::makeInvoice);
        connectCommand(form, form.ToolButton10, docs::makeOrderCalculation);
        connectCommand(form, form.ToolButton9, docs::makeOrderTechnicalCard);
    });
    // Button6 and Button7 read the editor only when clicked, so the request carries whatever
    // position is current at that moment.
    TfrmOrderDetail::SetDocumentCommands([](TfrmOrderDetail& editor) {
        editor.Button6->setEnabled(true);
        onSignal(editor.Button6, &QPushButton::clicked, &editor, [&editor] { positionCalculation(editor); });
        editor.Button7->setEnabled(true);
        onSignal(editor.Button7, &QPushButton::clicked, &editor, [&editor] { positionTechnicalCard(editor); });
    });
}
