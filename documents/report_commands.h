#pragma once
// What the period reports add to the program at start: the period dialog,
// made once into its global (after the orders filter, before the about box),
// and the main window's menu "Отчеты", its four commands enabled.

class QWidget;
class TfrmMain;

// The period dialog (frmGetPeriod).
void CreateReportDialogs(QWidget* mainWindow);

// "Отчет по заказам...", "Потребность в материалах...", "Акт на
// списание..." and "Открыть сформированный отчет...".
void ConnectReportCommands(TfrmMain& mainWindow);
