/*
 * Tests the main window, its settings window and about box, the TMdiChild base of the windows
 * inside it, window placement, and the Russian texts of Qt's own menus and file dialog. The
 * MainWindow fixture owns a temporary program folder, a lock folder with its InstanceGuard, and
 * ScriptedBoxes, whose queued answers are given to message boxes as they appear and whose log
 * records each box as text, caption and flags joined by " | ". start builds TfrmMain on the folder
 * and the guard, first adding a database when asked, and binds frmAbout to it. What the program
 * saved is checked through the exact bytes of settings.ini, converted with utf8.
 */
#include "shell/about_box.h"
#include "shell/application_title.h"
#include "shell/file_dialog.h"
#include "shell/instance_guard.h"
#include "shell/main_window.h"
#include "db/query.h"
#include "shell/mdi_child.h"
#include "shell/pictures.h"
#include "shell/settings_names.h"
#include "shell/settings_window.h"
#include "shell/text_boundary.h"
#include "shell/window_messages.h"
#include "shell/window_place.h"

#include "support/firebird_tool.h"
#include "support/rus.h"
#include "support/scripted_boxes.h"
#include "support/temp_program_folder.h"

#include <QApplication>
#include <QAbstractButton>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Members are built in declaration order, so locks exists before guard takes its path, and window,
// declared last, would be destroyed first.
class MainWindow : public ::testing::Test {
protected:
    TempProgramFolder folder;
    QTemporaryDir locks;
    InstanceGuard guard{locks.path().toStdString()};
    ScriptedBoxes boxes;
    std::unique_ptr<TfrmMain> window;

    // Starts the main window on the folder, with a fresh database unless told otherwise.
    void start(bool withDatabase = true)
    {
        // A database is added only when none exists, so a second start in the same test reuses the
        // first run's file and rows.
        if (withDatabase && !QFile::exists(folder.databasePath())) folder.addDatabase();
        window = std::make_unique<TfrmMain>(folder.path(), &guard);
        // The about box is only bound to the window here; it is made at its first use, as the
        // about box tests show.
        frmAbout.MakeOnFirstUse(window.get());
        window->show();
    }

    void TearDown() override
    {
        // The main window is freed before frmAbout forgets it, because freeing the window also
        // frees the box it owns.
        window.reset();
        frmAbout.Forget();
    }

    // Answers the exit question and closes the main window.
    bool closeWith(int answer)
    {
        boxes.answer(answer);
        // close returns false when the answer keeps the program running; the two checks confirm
        // that the box just shown was the exit question and that the main window owned it.
        const bool closed = window->close();
        EXPECT_EQ(boxes.log().back(), "Завершить работу с программой? | Внимание | 0x124");
        EXPECT_EQ(boxes.shown().back().owner, window.get());
        return closed;
    }

    template <typename T>
    T* lastChild() const
    {
        const auto list = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        // CreationOrder makes back() the most recently opened child; dynamic_cast yields null when
        // that child is of another type.
        return list.isEmpty() ? nullptr : dynamic_cast<T*>(list.back());
    }

    std::string settingsText() const { return utf8(folder.settingsBytes()); }
};

// Flattens the menu bar into top-level titles and two-space-indented items, separators as "-", and
// fails any item that has a keyboard shortcut; every top-level action must have a menu.
std::vector<std::string> menuItems(QMenuBar* bar)
{
    std::vector<std::string> items;
    for (QAction* menuAction : bar->actions()) {
        items.push_back(menuAction->text().toStdString());
        for (QAction* item : menuAction->menu()->actions()) {
            items.push_back("  " + (item->isSeparator() ? std::string("-") : item->text().toStdString()));
            EXPECT_TRUE(item->shortcut().isEmpty());
        }
    }
    return items;
}

TEST_F(MainWindow, TheMenuHoldsEveryCommandInItsPlace)
{
    start();
    const std::vector<std::string> expected = {
        "Документы", "  Заказы...", "  -", "  Выход",
        "Справочники", "  Клиенты...", "  Изделия...", "  Типы...", "  Материалы...",
        "Отчеты", "  Отчет по заказам...", "  Потребность в материалах...", "  Акт на списание...", "  -",
        "  Открыть сформированный отчет...",
        "Сервис", "  Настройки...",
        "Окна", "  Каскадом", "  Свернуть все",
        "Справка", "  О программе...",
    };
    EXPECT_EQ(menuItems(window->MainMenu), expected);
    // No text carries '&', so no menu title or item has a mnemonic marker.
    for (const auto& item : expected) EXPECT_EQ(item.find('&'), std::string::npos);
}

TEST_F(MainWindow, ToolbarButtonsCaptionsAndHints)
{
    start();
    std::vector<std::string> buttons;
    // Each action becomes "text / status tip", and each separator "|", so the expected list below
    // also fixes where separators stand.
    for (QAction* action : window->ToolBar1->actions()) {
        if (action->isSeparator()) {
            buttons.push_back("|");
            continue;
        }
        buttons.push_back(action->text().toStdString() + " / " + action->statusTip().toStdString());
        auto* button = qobject_cast<QToolButton*>(window->ToolBar1->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(65, 52));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
        EXPECT_FALSE(action->icon().isNull());
        // sendEvent returns true only when the button handles the tooltip event.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        EXPECT_TRUE(QCoreApplication::sendEvent(button, &tip)) << "tooltip shown";
    }
    const std::vector<std::string> expected = {
        "Заказы / Открыть окно заказов", "|",
        "Клиенты / Справочник клиентов и фирм", "Изделия / Справочник изделий",
        "Типы / Справочник типов изделий", "Материалы / Справочник материалов", "|", "|",
        "Настройки / Открыть окно настроек", "|", "Выход / Закрыть программу",
    };
    EXPECT_EQ(buttons, expected);

    // Separators count as actions, so index 8 is the settings button: 0 orders, 1 separator, 2 to
    // 5 the four registers, 6 and 7 separators, 8 settings.
    QWidget* settingsButton = window->ToolBar1->widgetForAction(window->ToolBar1->actions().at(8));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(settingsButton, &enter);
    // Entering a toolbar button puts its status tip into the status bar.
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("Открыть окно настроек"));
}

TEST_F(MainWindow, ToolbarButtonRunsItsMenuCommand)
{
    start();
    QAction* settingsButton = window->ToolBar1->actions().at(8);
    settingsButton->trigger();
    EXPECT_NE(lastChild<TfrmSettings>(), nullptr);
    settingsButton->trigger();
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);   // a new window each time

    // buttons of commands that have no window yet follow their disabled command
    EXPECT_FALSE(window->actClients->isEnabled());
    // Index 2 is the clients button, which takes its enabled state from actClients.
    EXPECT_FALSE(window->ToolBar1->actions().at(2)->isEnabled());
}

TEST_F(MainWindow, StartsWithoutSettingsFile)
{
    start();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(window->IBDatabase.connected());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна"));
    EXPECT_EQ(utf8(applicationTitle()), "Окна");
    // With no settings file the window takes its default place, 0,0 and 500 by 300, and starting
    // writes no file.
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->size(), QSize(500, 300));
    EXPECT_FALSE(folder.hasSettings());
}

TEST_F(MainWindow, StartsWithoutDatabaseFile)
{
    // The answer is queued before start, because the connection error box is shown while the
    // window is being built.
    boxes.answer(IDOK);
    start(false);
    EXPECT_EQ(boxes.log(), std::vector<std::string>{"Не возможно соединиться с файлом базы данных | Ошибка | 0x10"});
    // The error box is a window-kind box owned by the main window, yet the window stays visible
    // and the settings command stays usable.
    EXPECT_EQ(boxes.shown()[0].kind, msgbox::Kind::Window);
    EXPECT_EQ(boxes.shown()[0].owner, window.get());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IBDatabase.connected());
    EXPECT_TRUE(window->actSettings->isEnabled());

    // a statement first tries to connect again: it fails with the layer's message ...
    db::Query query{window->IBDatabase, window->IBTransaction};
    query.setSql("select count(*) as n from typesizd");
    EXPECT_THROW(query.open(), db::Error);
    // ... and succeeds once the file is there
    folder.addDatabase();
    query.open();
    EXPECT_EQ(query.field("n").asInt(), 0);
}

TEST_F(MainWindow, TheRunsWorkIsCommittedWhenTheMainWindowIsFreed)
{
    start();
    {
        db::Query insert{window->IBDatabase, window->IBTransaction};
        insert.setSql("insert into typesizd (name) values (:name)");
        insert.param("name").setText(rus("Окна"));
        // The insert runs inside the window's IBTransaction and is not committed here;
        // folder.count opens its own connection, so its 1 shows that freeing the main window
        // committed the run's work.
        insert.exec();
    }
    EXPECT_TRUE(closeWith(IDYES));
    window.reset();
    EXPECT_EQ(folder.count("select count(*) as n from typesizd"), 1);
}

// A database made before the period reports' index gets it when the program
// opens it, and the run's transaction has not started for that.
TEST_F(MainWindow, AnOldDatabaseGetsTheReportsIndexWhenTheProgramOpensIt)
{
    // The index is dropped through a separate connection and committed, so the file looks like a
    // database made before the index existed.
    folder.addDatabase();
    const auto indexes = [this] {
        return folder.count("select count(*) as n from rdb$indices where rdb$index_name='ORDERS_COMPLETION'");
    };
    {
        db::Database database;
        database.setFileName(folder.databasePath().toStdString());
        db::Transaction transaction(database);
        db::Query drop(database, transaction);
        drop.setSql("drop index orders_completion");
        drop.exec();
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_EQ(indexes(), 0);
    start();
    EXPECT_TRUE(boxes.shown().empty());
    // The index is added without leaving the run's IBTransaction active.
    EXPECT_FALSE(window->IBTransaction.active());
    EXPECT_EQ(indexes(), 1);
}

TEST_F(MainWindow, TitleAndGeometryFromTheSettingsFile)
{
    // The keys mix case ("left", "[глобальные]"), Height is hexadecimal, 0x1E0 being 480, and the
    // title is in single quotes; the expected results show case ignored, hex read, and the quotes
    // removed.
    folder.writeSettings(rus("[Главное окно]\r\nleft=30\r\nTop=40\r\nWidth=640\r\nHeight=0x1E0\r\n"
                             "[глобальные]\r\nзаголовок программы='Окна: цех'\r\n"));
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна: цех"));
    EXPECT_EQ(utf8(applicationTitle()), "Окна: цех");
    EXPECT_EQ(window->pos(), QPoint(30, 40));
    EXPECT_EQ(window->size(), QSize(640, 480));
    InstanceGuard newcomer(locks.path().toStdString());
    // The title read at start is the one the guard holds.
    EXPECT_TRUE(newcomer.isRunning(rus("Окна: цех")));
}

TEST_F(MainWindow, ExitQuestionNoChangesNothing)
{
    start();
    EXPECT_FALSE(closeWith(IDNO));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(folder.hasSettings());
    // After No the settings object is kept, so the window can go on working and save later.
    EXPECT_NE(window->Ini, nullptr);
}

TEST_F(MainWindow, ExitQuestionYesWritesGeometryButNotTheOpenWindows)
{
    start();
    window->move(12, 34);
    window->resize(640, 480);
    window->actSettings->trigger();
    ASSERT_NE(lastChild<TfrmSettings>(), nullptr);
    EXPECT_TRUE(closeWith(IDYES));
    // After Yes, Ini is gone; the settings window freed with the main window then writes no
    // section of its own.
    EXPECT_EQ(window->Ini, nullptr);
    window.reset();   // the settings window goes with it, writing nothing
    // The main window writes its section in the key spelling "left", "Top", "Width", "Height",
    // each line ending in CR LF.
    EXPECT_EQ(settingsText(), "[Главное окно]\r\nleft=12\r\nTop=34\r\nWidth=640\r\nHeight=480\r\n");
}

TEST_F(MainWindow, GeometryRoundTrips)
{
    start();
    window->move(70, 60);
    window->resize(640, 480);
    EXPECT_TRUE(closeWith(IDYES));
    window.reset();
    // The second start reads back the geometry the first run wrote into the same folder.
    start();
    EXPECT_EQ(window->pos(), QPoint(70, 60));
    EXPECT_EQ(window->size(), QSize(640, 480));
}

// fitIntoView first moves a place into the view and shrinks it only where it is larger than the
// view, never below the minimum; for the second case 389 + 574 = 963 passes the bottom 619, so y
// becomes 619 - 574 = 45; in the last, the height 800 is cut to 619 at y 0 and x becomes 1000 -
// 500 = 500.
TEST(WindowPlace, APlacePartlyOutOfViewIsMovedAndOnlyThenShrunk)
{
    const QSize minimum(100, 80);
    const QRect view(0, 0, 1000, 619);
    const struct {
        QRect place;
        QRect fitted;
    } cases[] = {
        {{10, 10, 300, 200}, {10, 10, 300, 200}},        // in view: as stored
        {{10, 389, 500, 574}, {10, 45, 500, 574}},       // below: moved up
        {{900, 20, 300, 200}, {700, 20, 300, 200}},      // to the right: moved left
        {{-50, -30, 300, 200}, {0, 0, 300, 200}},        // above and to the left
        {{200, 100, 1200, 800}, {0, 0, 1000, 619}},      // larger than the view: shrunk to it
        {{600, 100, 500, 800}, {500, 0, 500, 619}},      // moved left, and shrunk in height alone
    };
    for (const auto& c : cases) EXPECT_EQ(fitIntoView(c.place, minimum, view), c.fitted) << c.place.x() << "," << c.place.y();
    // never below the minimum: it then starts at the view's edge
    EXPECT_EQ(fitIntoView({300, 300, 900, 900}, {700, 700}, view), QRect(100, 0, 900, 700));
    // a view that does not start at 0 (a panel at the top of the screen)
    EXPECT_EQ(fitIntoView({0, 0, 500, 300}, minimum, {0, 24, 1024, 744}), QRect(0, 24, 500, 300));
}

TEST_F(MainWindow, AMainWindowStoredOffTheScreenComesBackOnIt)
{
    folder.writeSettings(rus("[Главное окно]\r\nleft=5000\r\nTop=-4000\r\nWidth=600\r\nHeight=400\r\n"));
    start();
    const QRect screen = window->screen()->availableGeometry();
    // A place far off the screen is moved back onto the screen's available area with its stored
    // size kept.
    EXPECT_TRUE(screen.contains(QRect(window->pos(), window->size()))) << window->x() << "," << window->y();
    EXPECT_EQ(window->size(), QSize(600, 400));
}

TEST_F(MainWindow, WindowCommandsNeedAnOpenWindow)
{
    start();
    EXPECT_FALSE(window->actCascade->isEnabled());
    EXPECT_FALSE(window->actMinimizeAll->isEnabled());
    window->actSettings->trigger();
    window->actSettings->trigger();
    EXPECT_TRUE(window->actCascade->isEnabled());
    window->actMinimizeAll->trigger();
    for (QMdiSubWindow* child : window->mdiArea()->subWindowList()) EXPECT_TRUE(child->isMinimized());
    for (QMdiSubWindow* child : window->mdiArea()->subWindowList()) {
        child->close();
    }
    // Closed children are deleted later; flushing DeferredDelete removes them, and the window
    // menu, the fifth top-level menu, refreshes its commands when it is about to show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit window->MainMenu->actions().at(4)->menu()->aboutToShow();
    EXPECT_FALSE(window->actCascade->isEnabled());
}

TEST_F(MainWindow, AFailedFinalCommitIsShownBeforeTheProgramEnds)
{
    start();
    {
        db::Query insert{window->IBDatabase, window->IBTransaction};
        insert.setSql("insert into typesizd (name) values ('lost')");
        insert.exec();
    }
    // another process shuts the database down under the open transaction
    ASSERT_TRUE(gfix(folder.databasePath().toStdString(), {"-shut", "full", "-force", "0"}));
    EXPECT_TRUE(closeWith(IDYES));
    // This answer is for the commit error box, after the exit question took the first one.
    boxes.answer(IDOK);
    window.reset();
    ASSERT_EQ(boxes.shown().size(), 2u);
    // The commit error is a second box, application-kind with caption Ошибка, shown while the
    // window is being freed.
    EXPECT_EQ(boxes.shown()[1].kind, msgbox::Kind::Application);
    EXPECT_EQ(boxes.shown()[1].caption, rus("Ошибка"));
    EXPECT_EQ(boxes.shown()[1].flags, 0x2010u);
    EXPECT_FALSE(boxes.shown()[1].text.empty());
}

// --- the settings window ---

class SettingsWindow : public MainWindow {
protected:
    TfrmSettings* open()
    {
        // The open settings window is returned through lastChild, which is null if the newest
        // child is not a TfrmSettings.
        window->resize(760, 560);   // room for the window's own size: none is moved or shrunk
        window->actSettings->trigger();
        return lastChild<TfrmSettings>();
    }
};

TEST_F(SettingsWindow, ShowsZerosAndOknaWithoutSettingsFile)
{
    start();
    TfrmSettings* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Настройки"));
    // Without a settings file every numeric edit shows 0 and the title edit shows the default
    // title.
    for (QLineEdit* edit : {s->LabeledEdit1, s->LabeledEdit2, s->Edit1, s->Edit2, s->Edit3}) {
        EXPECT_EQ(edit->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(s->edCap->text(), QStringLiteral("Окна"));
    EXPECT_EQ(s->pos(), QPoint(0, 0));
    EXPECT_EQ(s->size(), QSize(500, 300));
}

// The controls of `window` that lie outside its inner area (UTF-8 texts).
std::vector<std::string> controlsCutOff(QMdiSubWindow* window)
{
    // Collects the visible line edits and push buttons whose rectangle, mapped into the
    // sub-window, is not inside its contents rectangle; buttons are named by their text, edits by
    // their object name.
    std::vector<std::string> cut;
    const QRect inside = window->contentsRect();
    for (QWidget* control : window->widget()->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QPushButton*>(control) != nullptr;
        if (field && !control->isHidden() && !inside.contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size()))) {
            auto* button = qobject_cast<QPushButton*>(control);
            cut.push_back(button ? button->text().toStdString() : control->objectName().toStdString() + "(edit)");
        }
    }
    return cut;
}

TEST_F(SettingsWindow, EveryControlFitsAtTheDefaultSizeAndTheWindowCannotShrinkBelowThem)
{
    start();
    TfrmSettings* s = open();
    EXPECT_EQ(s->size(), QSize(500, 300));
    EXPECT_EQ(controlsCutOff(s), std::vector<std::string>{});
    // Asking for 150 by 100 leaves the window no smaller than its minimum size hint, and at that
    // size no control is cut off.
    s->resize(150, 100);
    EXPECT_GE(s->width(), s->minimumSizeHint().width());
    EXPECT_GE(s->height(), s->minimumSizeHint().height());
    EXPECT_EQ(controlsCutOff(s), std::vector<std::string>{}) << s->width() << "x" << s->height();
}

TEST_F(SettingsWindow, ShowsItsValuesEvenWhenTheProfilesCannotBeRead)
{
    folder.writeSettings(rus("[Коэффициенты]\r\nКурс=2,5\r\n"));
    boxes.answer(IDOK);
    start(false);
    // The log of the start's connection error is cleared, so box 0 is the one that opening the
    // settings window shows.
    boxes.clear();
    boxes.answer(IDOK);
    TfrmSettings* s = open();
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The one box names the database file and has the program title as caption, yet the window
    // still shows the values read from the settings file.
    EXPECT_NE(utf8(boxes.shown()[0].text).find("DataBase.fdb"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].caption, rus("Окна"));
    EXPECT_EQ(s->LabeledEdit1->text(), QStringLiteral("2,5"));
    EXPECT_EQ(s->edCap->text(), QStringLiteral("Окна"));
    EXPECT_TRUE(s->isVisible());
}

TEST_F(SettingsWindow, ShowsStoredValuesInTheirForms)
{
    // "abc" is shown as 0 and the hexadecimal 0x10 as 16, and the settings window's own section
    // gives its geometry.
    folder.writeSettings(rus("[Коэффициенты]\r\nКурс=1,5\r\nРентабельность=2\r\nМонтаж=abc\r\nКредит=12,75\r\n"
                             "Номер договора=0x10\r\n[Окно настроек]\r\nleft=5\r\nTop=6\r\nWidth=420\r\nHeight=380\r\n"));
    start();
    TfrmSettings* s = open();
    EXPECT_EQ(s->LabeledEdit1->text(), QStringLiteral("1,5"));
    EXPECT_EQ(s->LabeledEdit2->text(), QStringLiteral("2"));
    EXPECT_EQ(s->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(s->Edit2->text(), QStringLiteral("12,75"));
    EXPECT_EQ(s->Edit3->text(), QStringLiteral("16"));
    EXPECT_EQ(s->geometry(), QRect(5, 6, 420, 380));
}

TEST_F(SettingsWindow, ApplyWritesTheSixValuesAndRenamesTheProgram)
{
    start();
    TfrmSettings* s = open();
    s->LabeledEdit1->setText(QStringLiteral("1,5"));
    s->LabeledEdit2->setText(QStringLiteral("1,25"));
    s->Edit1->setText(QStringLiteral("350"));
    s->Edit2->setText(QStringLiteral(" 2,5"));
    s->Edit3->setText(QStringLiteral("17"));
    s->edCap->setText(QStringLiteral("Окна: цех №2"));
    // Apply writes the five numbers and the title in a fixed order; the leading blank of " 2,5" is
    // dropped, and the window title and the guard's held title move to the new name.
    s->Button1->click();
    EXPECT_EQ(settingsText(), "[Коэффициенты]\r\nКурс=1,5\r\nРентабельность=1,25\r\nМонтаж=350\r\nКредит=2,5\r\n"
                              "Номер договора=17\r\n[Глобальные]\r\nЗаголовок программы=Окна: цех №2\r\n");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна: цех №2"));
    EXPECT_EQ(utf8(applicationTitle()), "Окна: цех №2");
    InstanceGuard newcomer(locks.path().toStdString());
    EXPECT_TRUE(newcomer.isRunning(rus("Окна: цех №2")));
    EXPECT_FALSE(newcomer.isRunning(rus("Окна")));
    EXPECT_TRUE(s->isVisible());   // the window stays open
}

TEST_F(SettingsWindow, FailedConversionStopsAfterTheValuesBeforeIt)
{
    start();
    TfrmSettings* s = open();
    s->LabeledEdit1->setText(QStringLiteral("2"));
    s->LabeledEdit2->setText(QStringLiteral("3"));
    // Values are converted and written in field order and the first failure stops the rest: "1.5"
    // is refused, so only the two values before it reach the file and the title stays as it was.
    s->Edit1->setText(QStringLiteral("1.5"));
    s->edCap->setText(QStringLiteral("Новый"));
    boxes.answer(IDOK);
    s->Button1->click();
    EXPECT_EQ(boxes.log().back(), "'1.5' is not a valid floating point value. | Окна | 0x10");
    EXPECT_EQ(settingsText(), "[Коэффициенты]\r\nКурс=2\r\nРентабельность=3\r\n");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна"));

    s->Edit1->setText(QStringLiteral("1"));
    s->Edit2->setText(QString());
    boxes.answer(IDOK);
    s->Button1->click();
    EXPECT_EQ(boxes.log().back(), "'' is not a valid floating point value. | Окна | 0x10");

    s->Edit2->setText(QStringLiteral("1"));
    // An integer field refuses a decimal value, just as a float field refuses an empty one.
    s->Edit3->setText(QStringLiteral("12,5"));
    boxes.answer(IDOK);
    s->Button1->click();
    EXPECT_EQ(boxes.log().back(), "'12,5' is not a valid integer value. | Окна | 0x10");

    s->Edit3->setText(QStringLiteral("12"));
    // A character outside code page 1251 is refused as well, and the title stays unchanged.
    s->edCap->setText(QStringLiteral("Окна ✓"));
    boxes.answer(IDOK);
    s->Button1->click();
    EXPECT_EQ(boxes.log().back(),
              "Символ U+2713 нельзя сохранить: его нет в кодовой странице Windows-1251. | Окна | 0x10");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна"));
}

TEST_F(SettingsWindow, CoefficientEditsFilterTypedCharactersOnly)
{
    start();
    TfrmSettings* s = open();
    for (QLineEdit* edit : {s->LabeledEdit1, s->LabeledEdit2}) {
        edit->clear();
        // Only digits and the comma pass: of "1.5-2,3a e" the point, minus, letters and blank are
        // dropped, leaving "152,3".
        QTest::keyClicks(edit, "1.5-2,3a e");
        EXPECT_EQ(edit->text(), QStringLiteral("152,3"));
        // the editing keys all pass
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
        };
        // Each step lists the text after its key: Backspace drops the 3, two Deletes drop the 1
        // and the 2, Shift+Left selects the comma, Ctrl+X cuts it, Ctrl+V at Home pastes it back
        // at the front, Ctrl+Z undoes that, Ctrl+A and Ctrl+C copy "5", and a paste at End gives
        // "55".
        const Step steps[] = {
            {Qt::Key_Backspace, Qt::NoModifier, "152,"},
            {Qt::Key_Home, Qt::NoModifier, "152,"},
            {Qt::Key_Delete, Qt::NoModifier, "52,"},
            {Qt::Key_Right, Qt::NoModifier, "52,"},
            {Qt::Key_Delete, Qt::NoModifier, "5,"},
            {Qt::Key_End, Qt::NoModifier, "5,"},
            {Qt::Key_Left, Qt::ShiftModifier, "5,"},
            {Qt::Key_X, Qt::ControlModifier, "5"},
            {Qt::Key_Home, Qt::NoModifier, "5"},
            {Qt::Key_V, Qt::ControlModifier, ",5"},
            {Qt::Key_Z, Qt::ControlModifier, "5"},
            {Qt::Key_A, Qt::ControlModifier, "5"},
            {Qt::Key_C, Qt::ControlModifier, "5"},
            {Qt::Key_End, Qt::NoModifier, "5"},
            {Qt::Key_V, Qt::ControlModifier, "55"},
        };
        for (const Step& step : steps) {
            QTest::keyClick(edit, step.key, step.modifiers);
            EXPECT_EQ(edit->text(), QString::fromUtf8(step.text)) << QKeySequence(step.key | step.modifiers).toString().toStdString();
        }
    }
    s->Edit1->clear();
    // Edit1 has no such filter: it takes "1.5" as typed, and only Apply's conversion refuses it.
    QTest::keyClicks(s->Edit1, "1.5");
    EXPECT_EQ(s->Edit1->text(), QStringLiteral("1.5"));
}

TEST_F(SettingsWindow, APastedTitleStaysOnOneLine)
{
    start();
    TfrmSettings* s = open();
    EXPECT_EQ(s->edCap->maxLength(), 2047);   // the longest value the settings file gives back
    s->edCap->clear();
    QTest::keyClicks(s->edCap, "A");
    // Each line break in the pasted text, CR LF or a single LF, becomes one space, so the title
    // stays one line and reads back whole as the title.
    QGuiApplication::clipboard()->setText(QStringLiteral("Окна\r\n[Глобальные]\r\nЗаголовок программы=Чужой\n"));
    QTest::keyClick(s->edCap, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(s->edCap, "Z");
    EXPECT_EQ(s->edCap->text(), QStringLiteral("AОкна [Глобальные] Заголовок программы=Чужой Z"));
    s->Button1->click();
    EXPECT_EQ(utf8(ReadProgramTitle(folder.settingsPath())), "AОкна [Глобальные] Заголовок программы=Чужой Z");
    EXPECT_EQ(window->windowTitle(), s->edCap->text());
}

TEST_F(SettingsWindow, ClosingWritesOnlyTheGeometry)
{
    start();
    TfrmSettings* s = open();
    s->LabeledEdit1->setText(QStringLiteral("9"));
    s->edCap->setText(QStringLiteral("Другое"));
    s->move(11, 22);
    s->resize(410, 390);
    // Escape closes the window; of the edits made above only its geometry reaches the file, and
    // the title is not changed.
    QTest::keyClick(s->LabeledEdit1, Qt::Key_Escape);
    EXPECT_EQ(settingsText(), "[Окно настроек]\r\nleft=11\r\nTop=22\r\nWidth=410\r\nHeight=390\r\n");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окна"));
}

// --- the about box ---

TEST_F(MainWindow, AboutBoxEndsByOkOrCloseButNotByEsc)
{
    start();
    frmAbout->open();
    EXPECT_EQ(frmAbout->windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(frmAbout->size(), QSize(446, 189));
    // Escape leaves the about box open; the Ok button and close end it.
    QTest::keyClick(frmAbout, Qt::Key_Escape);
    EXPECT_TRUE(frmAbout->isVisible());
    auto* ok = frmAbout->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    ok->click();
    EXPECT_FALSE(frmAbout->isVisible());

    frmAbout->open();
    EXPECT_TRUE(frmAbout->close());
    EXPECT_FALSE(frmAbout->isVisible());
}

TEST_F(MainWindow, TheAboutBoxIsMadeAtItsFirstUseAndIsTheSameBoxForTheRun)
{
    start();
    EXPECT_TRUE(window->findChildren<TfrmAbout*>().isEmpty());
    // frmAbout is made on this first use, owned by the main window, and it is the only TfrmAbout
    // there.
    TfrmAbout* box = frmAbout;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), window.get());
    box->open();
    box->move(box->pos() + QPoint(40, 30));
    const QPoint left = box->pos();
    box->close();
    frmAbout->open();
    EXPECT_EQ(frmAbout.get(), box);
    // Opening again gives the same box at the place it was moved to.
    EXPECT_EQ(frmAbout->pos(), left);
    EXPECT_EQ(window->findChildren<TfrmAbout*>().size(), 1);
    frmAbout->close();
    // freed with the main window, and not made again for a window that is gone
    window.reset();
    // Freeing the main window frees the box, and frmAbout then yields null instead of making a box
    // for a window that is gone.
    EXPECT_EQ(frmAbout.get(), nullptr);
}

// --- the base of the windows inside the main window ---

class Probe : public TMdiChild {
public:
    // A TMdiChild that keeps its geometry under the clients register key, counts its show and
    // close handlers, can throw from its show handler, and records only WM_CHILD_DONE messages.
    Probe(QWidget* owner, bool failInShow = false)
        : TMdiChild(owner, ini::geometry::clientsRegister), failInShow_(failInShow)
    {
    }
    int shows = 0;
    int closes = 0;
    bool loaded = false;
    std::vector<int> messages;

protected:
    void FormShow() override
    {
        // The base handler runs first; it places the window from the settings file, which the
        // geometry check below depends on.
        TMdiChild::FormShow();
        ++shows;
        // The throw comes after the count and before loaded is set, so a failed show leaves shows
        // at 1 and loaded false.
        if (failInShow_) throw std::runtime_error("list failed");
        loaded = true;
    }
    void FormClose() override
    {
        TMdiChild::FormClose();
        ++closes;
    }
    void windowMessage(const TWindowMessage& message) override
    {
        if (message.Msg == WM_CHILD_DONE) messages.push_back(message.Msg);
    }

private:
    bool failInShow_;
};

TEST_F(MainWindow, ChildShowHandlerRunsOnceAtCreation)
{
    folder.writeSettings(rus("[Главное окно]\r\nWidth=640\r\nHeight=480\r\n"
                             "[Окно клиентов]\r\nleft=15\r\nTop=25\r\nWidth=300\r\nHeight=200\r\n"));
    start();
    // A null first argument opens the window without a calling window.
    Probe* probe = TMdiChild::open<Probe>(nullptr);
    EXPECT_EQ(probe->shows, 1);
    EXPECT_TRUE(probe->isVisible());
    EXPECT_EQ(probe->geometry(), QRect(15, 25, 300, 200));
    probe->showMinimized();
    // Minimizing and restoring show the window again without running its show handler a second
    // time.
    probe->showNormal();
    EXPECT_EQ(probe->shows, 1);
}

TEST_F(MainWindow, ChildShownAllTheSameWhenItsShowHandlerFails)
{
    start();
    boxes.answer(IDOK);
    Probe* probe = TMdiChild::open<Probe>(nullptr, true);
    // The exception text is shown with a full stop added and the program title as caption, and the
    // window stays visible.
    EXPECT_EQ(boxes.log().back(), "list failed. | Окна | 0x10");
    EXPECT_TRUE(probe->isVisible());
    EXPECT_FALSE(probe->loaded);
}

TEST_F(MainWindow, ChildClosingWritesItsGeometryAndFreesIt)
{
    start();
    QPointer<Probe> probe = TMdiChild::open<Probe>(nullptr);
    probe->move(7, 8);
    probe->resize(350, 250);
    probe->close();
    // The close only schedules deletion; flushing DeferredDelete frees the window, and the
    // QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(probe.isNull());
    EXPECT_EQ(settingsText(), "[Окно клиентов]\r\nleft=7\r\nTop=8\r\nWidth=350\r\nHeight=250\r\n");
}

TEST_F(MainWindow, AChildStoredPartlyOutsideTheAreaIsMovedIntoItAndShrunkOnlyWhereItMustBe)
{
    folder.writeSettings(rus("[Главное окно]\r\nWidth=640\r\nHeight=480\r\n"
                             "[Окно клиентов]\r\nleft=600\r\nTop=350\r\nWidth=300\r\nHeight=200\r\n"));
    start();
    const QRect area = window->mdiArea()->viewport()->rect();
    ASSERT_GE(area.height(), 200);
    Probe* probe = TMdiChild::open<Probe>(nullptr);
    // The stored place at 600,350 goes past the area, so the window is moved into it with its
    // stored size kept.
    EXPECT_EQ(probe->size(), QSize(300, 200));
    EXPECT_TRUE(area.contains(probe->geometry())) << probe->x() << "," << probe->y();
    probe->close();

    folder.writeSettings(rus("[Окно клиентов]\r\nleft=-40\r\nTop=20\r\nWidth=3000\r\nHeight=100\r\n"));
    probe = TMdiChild::open<Probe>(nullptr);
    // x -40 is moved to 0 and the 3000 width is cut to the area's width, while y and the height
    // stay as stored.
    EXPECT_EQ(probe->geometry(), QRect(0, 20, area.width(), 100));
}

TEST_F(MainWindow, PickerGoesWithItsOwnerWithoutItsCloseHandler)
{
    start();
    window->resize(760, 560);   // room for the default size
    QPointer<Probe> caller = TMdiChild::open<Probe>(nullptr);
    // Opened with caller as its owner, the picker is freed with the caller without running its
    // close handler, so one section, with the default place, is written once.
    QPointer<Probe> picker = TMdiChild::open<Probe>(caller.data());
    caller->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caller.isNull());
    EXPECT_TRUE(picker.isNull());
    // only the caller's own close wrote its geometry, once
    EXPECT_EQ(settingsText(), "[Окно клиентов]\r\nleft=0\r\nTop=0\r\nWidth=500\r\nHeight=300\r\n");
}

TEST_F(MainWindow, ChildHandlesItsMessagesAndIgnoresOthers)
{
    start();
    Probe* receiver = TMdiChild::open<Probe>(nullptr);
    // Probe's handler ignores WM_PRODUCT_PICKED, so only WM_CHILD_DONE is recorded.
    SendMessage(receiver, WM_PRODUCT_PICKED, 5, nullptr);
    SendMessage(receiver, WM_CHILD_DONE, 0, nullptr);
    EXPECT_EQ(receiver->messages, std::vector<int>{WM_CHILD_DONE});
}

// A window with one button, whose hint is `hint`, in its top-left corner.
class HintedWindow : public TMdiChild {
public:
    // The empty key gives the window no section in the settings file, and its one button sits in
    // the window's body.
    explicit HintedWindow(const char* hint) : TMdiChild(nullptr, std::string()), button(new QPushButton(body()))
    {
        button->setStatusTip(QString::fromUtf8(hint));
        button->setGeometry(0, 0, 80, 30);
    }
    QPushButton* button;

protected:
    // every one in the same place, as windows without a settings file
    void FormShow() override { setGeometry(0, 0, 200, 120); }
};

// Both the system cursor and a mouse move are set, so the status bar follows whichever control
// ends up under the cursor as windows come and go.
TEST_F(MainWindow, TheStatusBarShowsTheHintOfTheControlUnderTheMouse)
{
    start();
    auto* first = TMdiChild::open<HintedWindow>("Первая");
    const QPoint spot = first->button->rect().center();
    QCursor::setPos(first->button->mapToGlobal(spot));
    QTest::mouseMove(first->button, spot);
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("Первая"));

    // a window that comes over it puts another control under the mouse
    auto* second = TMdiChild::open<HintedWindow>("Вторая");
    // Events are processed so the status bar can update after another window covers the spot.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("Вторая"));
    second->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->StatusBar1->currentMessage(), QStringLiteral("Первая"));
    // and one without a hint there clears it
    TMdiChild::open<HintedWindow>("");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->StatusBar1->currentMessage(), QString());
}

TEST_F(MainWindow, ClosingAWindowActivatesTheOneUsedBeforeIt)
{
    start();
    // Activation history is first, second, third, then first, third, and fourth; each close
    // activates the most recent earlier window: third, then first, then second.
    QApplication::setActiveWindow(window.get());
    auto* first = TMdiChild::open<HintedWindow>("1");
    auto* second = TMdiChild::open<HintedWindow>("2");
    auto* third = TMdiChild::open<HintedWindow>("3");
    window->mdiArea()->setActiveSubWindow(first);
    window->mdiArea()->setActiveSubWindow(third);
    auto* fourth = TMdiChild::open<HintedWindow>("4");
    ASSERT_EQ(window->mdiArea()->activeSubWindow(), fourth);
    fourth->close();
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), third);
    third->close();
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), first);
    first->close();
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), second);
}

TEST_F(MainWindow, CtrlF4ClosesTheActiveWindowAsCtrlWDoes)
{
    start();
    QApplication::setActiveWindow(window.get());
    QPointer<HintedWindow> first = TMdiChild::open<HintedWindow>("1");
    QPointer<HintedWindow> second = TMdiChild::open<HintedWindow>("2");
    QPointer<HintedWindow> third = TMdiChild::open<HintedWindow>("3");
    window->mdiArea()->setActiveSubWindow(second);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    // the window's menu says so
    bool shown = false;
    // The window's system menu lists a command bound to Ctrl+F4.
    for (const QAction* command : second->systemMenu()->actions()) shown = shown || command->shortcut() == ctrlF4;
    EXPECT_TRUE(shown);

    // The key goes to the focused widget; Ctrl+F4 closes the active second window, after which
    // third is active, and Ctrl+W then closes third.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(first.isNull());
    ASSERT_FALSE(third.isNull());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), third);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull());
    EXPECT_FALSE(first.isNull());
}

TEST_F(MainWindow, AWindowBeyondTheAreaIsReachedByScrolling)
{
    start();   // at 500 x 300 the area is lower than the settings window's controls need
    window->actSettings->trigger();
    QCoreApplication::processEvents();
    const QScrollBar* bar = window->mdiArea()->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // The scroll range covers at least the part of the settings window that lies below the visible
    // area.
    EXPECT_GE(bar->maximum(), lastChild<TfrmSettings>()->height() - window->mdiArea()->viewport()->height());
}

// The Latin letters of a menu's items, shortcuts left out.
std::string latinIn(const QMenu& menu)
{
    // Only the text before a tab is read, leaving the shortcut out; toLatin1 is 0 for Cyrillic, so
    // only letters with a Latin-1 form are collected.
    std::string latin;
    for (const QAction* action : menu.actions()) {
        for (const QChar c : action->text().section(u'\t', 0, 0)) {
            if (c.toLatin1() != 0 && c.isLetter()) latin += c.toLatin1();
        }
    }
    return latin;
}

TEST_F(MainWindow, QtsOwnTextsAreRussian)
{
    start();
    QLineEdit field;
    const std::unique_ptr<QMenu> fieldMenu(field.createStandardContextMenu());
    EXPECT_EQ(latinIn(*fieldMenu), "");
    // A non-empty menu keeps the empty result from passing for a menu with no items.
    EXPECT_FALSE(fieldMenu->actions().isEmpty());
    auto* child = TMdiChild::open<HintedWindow>("");
    ASSERT_NE(child->systemMenu(), nullptr);
    EXPECT_EQ(latinIn(*child->systemMenu()), "");
}

std::string latinIn(const QString& text)
{
    std::string latin;
    for (const QChar c : text) {
        if (c.toLatin1() != 0 && c.isLetter()) latin += c.toLatin1();
    }
    return latin;
}

// The texts of the file list's row that shows `name`: name, size, type, date.
std::vector<QString> rowOf(const QTreeView& list, const QString& name)
{
    // Searches the rows under the list's root for name in column 0 and returns that row's four
    // column texts, or an empty vector when no row matches.
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        if (model->index(row, 0, list.rootIndex()).data().toString() == name) {
            std::vector<QString> texts;
            for (int column = 0; column < 4; ++column) {
                texts.push_back(model->index(row, column, list.rootIndex()).data().toString());
            }
            return texts;
        }
    }
    return {};
}

// Whatever the environment's locale (the tests run under the one they are given).
TEST_F(MainWindow, TheFileDialogIsRussianInItsTextsAndFormsAndShowsLongNamesWhole)
{
    start();
    QTemporaryDir files;
    ASSERT_TRUE(QDir(files.path()).mkdir(QString::fromUtf8("Договора")));
    const QString name = QString::fromUtf8("Потребность в материалах за период[01.12.2026-31.12.2026].docx");
    QFile file(QDir(files.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 15000-byte file, whose size the list is expected to show as "15 КБ".
    file.write(QByteArray(15000, 'x'));
    file.close();

    const std::unique_ptr<QFileDialog> dialog =
        makeOpenFileDialog(window.get(), QString::fromUtf8("Открытие файла отчета"), files.path(), "documents (*.docx)");
    dialog->show();
    std::string latin;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) latin += latinIn(label->text());
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) latin += latinIn(button->text());
    EXPECT_EQ(latin, "");

    auto* list = dialog->findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());   // the list with sizes, types and dates
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(latinIn(list->model()->headerData(column, Qt::Horizontal).toString()), "") << column;
    }
    // the file system is read in the background
    for (int wait = 0; wait < 500 && (rowOf(*list, name).empty() || rowOf(*list, name)[1].isEmpty()); ++wait) {
        QTest::qWait(10);
    }
    const std::vector<QString> folderRow = rowOf(*list, QString::fromUtf8("Договора"));
    const std::vector<QString> fileRow = rowOf(*list, name);
    ASSERT_EQ(folderRow.size(), 4u);
    ASSERT_EQ(fileRow.size(), 4u);
    EXPECT_EQ(folderRow[1], QString());
    EXPECT_EQ(folderRow[2], QString::fromUtf8("Папка"));
    EXPECT_EQ(fileRow[1], QString::fromUtf8("15 КБ"));
    const QDateTime modified = QFileInfo(file).lastModified();
    EXPECT_EQ(fileRow[3], QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat));
    // The date is the Russian short format, whose first ten characters are the date in dd.MM.yyyy.
    EXPECT_EQ(fileRow[3].left(10), modified.toString(QStringLiteral("dd.MM.yyyy")));

    // the name column has the room the long name needs
    list->resizeColumnToContents(0);
    const int needed = list->header()->sectionSize(0);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // After the stretch, the name column is at least as wide as the long name needs.
    EXPECT_GE(list->header()->sectionSize(0), needed) << dialog->width() << "x" << dialog->height();
}

TEST_F(MainWindow, EveryWindowHasTheProgramsIcon)
{
    start();
    // Icons are compared as 16-pixel images, since QIcon itself cannot be compared.
    const QImage icon = programIcon().pixmap(16).toImage();
    EXPECT_EQ(window->windowIcon().pixmap(16).toImage(), icon);
    EXPECT_EQ(TMdiChild::open<HintedWindow>("")->windowIcon().pixmap(16).toImage(), icon);
    EXPECT_EQ(frmAbout->windowIcon().pixmap(16).toImage(), icon);
}

} // namespace

namespace {

// A settings file that cannot be written: a folder in its place.
class UnwritableSettings : public MainWindow {
protected:
    // A folder named settings.ini stands where the file would go, so every write of settings
    // fails; SetUp does not start the window.
    void SetUp() override { ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("settings.ini"))); }
    std::string refusal() const
    {
        return "Unable to write to " + folder.settingsPath().toStdString() + ". | Окна | 0x10";
    }
};

TEST_F(UnwritableSettings, MainWindowClosesAfterShowingTheRefusedWrite)
{
    start();
    // IDYES answers the exit question and IDOK the refusal box; the window still closes.
    boxes.answer(IDYES).answer(IDOK);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(boxes.log().back(), refusal());
}

TEST_F(UnwritableSettings, ChildClosesAfterShowingTheRefusedWrite)
{
    start();
    window->actSettings->trigger();
    QPointer<TfrmSettings> s = lastChild<TfrmSettings>();
    boxes.answer(IDOK);
    // Button5 closes the window: the refused write is shown, and the window is still freed
    // afterwards.
    s->Button5->click();
    EXPECT_EQ(boxes.log().back(), refusal());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

} // namespace
