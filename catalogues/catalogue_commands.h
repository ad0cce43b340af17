#pragma once
// What the catalogues add to the program at start: their three editor
// dialogs, made once and kept in their globals, and the main window's
// commands that open the four registers.

class QWidget;
class TfrmMain;

// The client, material and type editors, in that order.
void CreateCatalogueDialogs(QWidget* mainWindow);

// Enables "Клиенты...", "Изделия...", "Типы..." and "Материалы..." (menu and
// toolbar) and makes each open a new register.
void ConnectCatalogueCommands(TfrmMain& mainWindow);
