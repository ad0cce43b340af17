#pragma once
// What the documents add to the program at start: on every orders register
// the buttons "Сформировать договор", "Коммерческое предложение", "Счет",
// "Калькуляция" and "Тех карта" run their commands on the register's current
// order, and on every order editor the buttons "Калькуляция позиции" and
// "Тех карта позиции" run on its current position; all are enabled.

class TfrmMain;

void ConnectDocumentCommands(TfrmMain& mainWindow);
