/*
 * Starts the desktop program: installs a desktop document viewer, then hands control to runProgram
 * with a callback that creates the catalogue, order and report dialogs on the main window and
 * connects their commands.
 */
#include "catalogues/catalogue_commands.h"
#include "documents/desktop_document_viewer.h"
#include "documents/register_documents.h"
#include "documents/report_commands.h"
#include "orders/order_commands.h"
#include "shell/main_window.h"
#include "shell/okna_application.h"
#include "shell/program_start.h"

int main(int argc, char** argv)
{
    OknaApplication app(argc, argv);
    TDesktopDocumentViewer viewer;
    // The viewer lives on main's stack, so this pointer stays valid until runProgram returns.
    SetDocumentViewer(&viewer);
    return runProgram(QCoreApplication::applicationDirPath(), defaultLockFolder(), [](TfrmMain& mainWindow) {
        CreateCatalogueDialogs(&mainWindow);
        CreateOrderDialogs(&mainWindow);
        CreateReportDialogs(&mainWindow);
        ConnectCatalogueCommands(mainWindow);
        ConnectOrderCommands(mainWindow);
        ConnectDocumentCommands(mainWindow);
        ConnectReportCommands(mainWindow);
    });
}
