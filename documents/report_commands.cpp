/*
 * Creates the report period dialog and wires the main window's report actions. Each action is
 * enabled and its triggered signal is bound to a docs routine that takes no arguments.
 */
#include "documents/report_commands.h"

#include "documents/period_dialog.h"
#include "documents/period_reports.h"
#include "shell/error_handler.h"
#include "shell/main_window.h"

void CreateReportDialogs(QWidget* mainWindow)
{
    frmGetPeriod.MakeOnFirstUse(mainWindow);
}

void ConnectReportCommands(TfrmMain& mainWindow)
{
    // Each entry pairs an action with a plain function pointer. Adding a report means adding one
    // row here.
    const std::pair<QAction*, void (*)()> commands[] = {
        {mainWindow.actOrdersReport, docs::runOrdersReport},
        {mainWindow.actMaterialNeeds, docs::runMaterialNeedsReport},
        {mainWindow.actWriteOff, docs::runWriteOffReport},
        {mainWindow.actOpenReport, docs::openFinishedReport},
    };
    for (const auto& [action, command] : commands) {
        action->setEnabled(true);
        // The checked flag from triggered is dropped. The function pointer is captured by value.
        onSignal(action, &QAction::triggered, &mainWindow, [command](bool) { command(); });
    }
}
