#include "documents/register_documents.h"

#include "documents/calculation.h"
#include "documents/commercial_offer.h"
#include "documents/contract.h"
#include "documents/invoice.h"
#include "documents/technical_card.h"
#include "orders/orders_register.h"
#include "shell/error_handler.h"

namespace {

void connectCommand(TfrmOrders& form, QAction* button, void (*command)(TfrmOrders&))
{
    button->setEnabled(true);
    onSignal(button, &QAction::triggered, &form, [&form, command] { command(form); });
}

} // namespace

void ConnectDocumentCommands(TfrmMain&)
{
    TfrmOrders::SetDocumentCommands([](TfrmOrders& form) {
        connectCommand(form, form.ToolButton6, docs::makeContract);
        connectCommand(form, form.ToolButton7, docs::makeCommercialOffer);
        connectCommand(form, form.ToolButton11, docs::makeInvoice);
        connectCommand(form, form.ToolButton10, docs::makeOrderCalculation);
        connectCommand(form, form.ToolButton9, docs::makeOrderTechnicalCard);
    });
}
