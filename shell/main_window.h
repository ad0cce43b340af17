#pragma once
// The main window: the MDI frame with the menu and the toolbar, and the
// objects every window of the program uses: the settings object, the one
// database connection and the one transaction.

#include "db/database.h"
#include "shell/ini_file.h"
#include "db/query.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <memory>
#include <string>

class InstanceGuard;
enum class Picture;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder`: where settings.ini and Data/DataBase.fdb are.
    // `guard`: the single-instance guard that follows the program's renaming.
    TfrmMain(const QString& programFolder, InstanceGuard* guard);
    // Commits the run's work; a failed commit is rolled back and shown.
    ~TfrmMain() override;

    // Renames the program: the window caption, the application title and
    // the title a second copy is compared against.
    void setProgramTitle(const std::string& title);

    // The desktop session ends (a signal): every event loop ends, modal ones
    // included, and the next close() leaves the program as the exit command
    // does once its question is answered Yes, without asking it.
    void EndSession();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // Freed when the window closes.
    std::unique_ptr<TIniFile> Ini;

    // The one connection and the one transaction of the run; every query of
    // every window names these two. The transaction is committed when the
    // main window is freed at the end of the program.
    db::Database IBDatabase;
    db::Transaction IBTransaction{IBDatabase};

    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QStatusBar* StatusBar1;

    // Menu commands.
    QAction* actOrders;
    QAction* actExit;
    QAction* actClients;
    QAction* actProducts;
    QAction* actTypes;
    QAction* actMaterials;
    QAction* actOrdersReport;
    QAction* actMaterialNeeds;
    QAction* actWriteOff;
    QAction* actOpenReport;
    QAction* actSettings;
    QAction* actCascade;       // "Каскадом"
    QAction* actMinimizeAll;   // "Свернуть все"
    QAction* actAbout;

    // Places the window from its settings before it is first shown (see
    // window_place.h), then shows or hides it.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QString& programFolder);
    void FormShow();
    bool FormCloseQuery();
    void FormClose();

    void buildMenu();
    void buildToolBar();
    void addToolButton(QAction* command, const QString& caption, const QString& hint, Picture picture);
    void updateWindowActions();
    // The status bar shows the hint of the control under the mouse; when the
    // windows inside change, that may be another control than the last one
    // the mouse entered, or none.
    void showHintUnderMouse();

    QMdiArea* mdiArea_;
    InstanceGuard* guard_;
    QObject* noToolTips_ = nullptr;
    bool placed_ = false;
    bool shown_ = false;
    bool sessionEnding_ = false;
};

// The program title read at start; the title the single-instance guard
// looked for.
extern std::string ProgramTitle;
// The main window, set when it is created.
extern TfrmMain* frmMain;
