#pragma once
// What the orders add to the program at start: the value prompt and the
// orders filter, kept in their globals for the run, and the main window's
// "Заказы..." command, which opens a new orders register each time (the main
// window runs it when it is first shown).

class QWidget;
class TfrmMain;

// The value prompt (frmGetValue) and the orders filter dialog
// (frmOrderFilter): each is made, a child of the main window, at its first
// use (shell/run_dialog.h).
void CreateOrderDialogs(QWidget* mainWindow);

// Enables "Заказы..." (menu and toolbar) and makes it open a new register.
void ConnectOrderCommands(TfrmMain& mainWindow);
