/*
 * Creates the value prompt and orders filter on first use under the main window, and enables the
 * orders command so each trigger opens a new orders register.
 */
#include "orders/order_commands.h"

#include "orders/order_filter_dialog.h"
#include "orders/orders_register.h"
#include "orders/value_prompt.h"
#include "shell/error_handler.h"
#include "shell/main_window.h"

void CreateOrderDialogs(QWidget* mainWindow)
{
    frmGetValue.MakeOnFirstUse(mainWindow);
    frmOrderFilter.MakeOnFirstUse(mainWindow);
}

void ConnectOrderCommands(TfrmMain& mainWindow)
{
    mainWindow.actOrders->setEnabled(true);
    onSignal(mainWindow.actOrders, &QAction::triggered, &mainWindow, [](bool) { TMdiChild::open<TfrmOrders>(); });
}
