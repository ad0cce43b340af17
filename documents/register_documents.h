#pragma once
// What the documents add to the program at start: on every orders register
// the buttons "Сформировать договор", "Коммерческое предложение", "Счет",
// "Калькуляция" and "Тех карта" run their commands on the register's current
// order, and are enabled.

class TfrmMain;

void ConnectDocumentCommands(TfrmMain& mainWindow);
