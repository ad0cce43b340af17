#pragma once
// What the catalogues add to the program at start: their three editor
// dialogs, kept in their globals for the run, and the main window's commands
// that open the four registers.

class QWidget;
class TfrmMain;

// The client, material and type editors: each is made, a child of the main
// window, at its first use (shell/run_dialog.h).
void CreateCatalogueDialogs(QWidget* mainWindow);

// Enables "Клиенты...", "Изделия...", "Типы..." and "Материалы..." (menu and
// toolbar) and makes each open a new register.
void ConnectCatalogueCommands(TfrmMain& mainWindow);
