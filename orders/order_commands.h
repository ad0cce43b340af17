#pragma once
// What the orders add to the program at start: the orders filter, made once
// and kept in its global, and the main window's "Заказы..." command, which
// opens a new orders register each time (the main window runs it when it is
// first shown).

class QWidget;
class TfrmMain;

// The orders filter dialog (frmOrderFilter).
void CreateOrderDialogs(QWidget* mainWindow);

// Enables "Заказы..." (menu and toolbar) and makes it open a new register.
void ConnectOrderCommands(TfrmMain& mainWindow);
