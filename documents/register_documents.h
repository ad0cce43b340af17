#pragma once
// What the documents add to the program at start: on every orders register
// the buttons "Сформировать договор", "Счет" and "Калькуляция" run their
// commands on the register's current order, and on every order editor the
// button "Калькуляция позиции" runs on its current position; all are enabled.

class TfrmMain;

void ConnectDocumentCommands(TfrmMain& mainWindow);
