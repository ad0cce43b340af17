#pragma once
// What the period reports add to the program at start: the period dialog,
// kept in its global for the run, and the main window's menu "Отчеты", its
// four commands enabled.

class QWidget;
class TfrmMain;

// The period dialog (frmGetPeriod): made, a child of the main window, at its
// first use (shell/run_dialog.h).
void CreateReportDialogs(QWidget* mainWindow);

// "Отчет по заказам...", "Потребность в материалах...", "Акт на
// списание..." and "Открыть сформированный отчет...".
void ConnectReportCommands(TfrmMain& mainWindow);
