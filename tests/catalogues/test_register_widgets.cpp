// The registers used through their widgets, as a user does: mouse clicks on
// the toolbar buttons, the column titles, the filters and the grid rows, and
// the keyboard; also which window comes back when one closes.

#include "catalogue_fixture.h"
#include "catalogues/client_editor.h"
#include "catalogues/clients.h"
#include "catalogues/material_editor.h"
#include "catalogues/materials.h"
#include "catalogues/production_editor.h"
#include "catalogues/productions.h"
#include "catalogues/type_editor.h"
#include "catalogues/types_izd.h"
#include "forms/field_text.h"
#include "shell/window_messages.h"
#include "support/rus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <utility>

namespace {

using ::testing::ElementsAre;

// Every test here runs with the main window shown and active, so clicks, focus and MDI activation
// behave as they do for a user rather than on hidden widgets.
class RegisterWidgets : public CatalogueTest {
protected:
    // Stores a 1000 by 700 size for the main window in the settings before showing it, then makes
    // it the active window; the keyboard and window-order tests wait for that activation before
    // they check focus or the active subwindow.
    RegisterWidgets()
    {
        setSetting("Главное окно", "Width", "1000");
        setSetting("Главное окно", "Height", "700");
        main_->show();
        QApplication::setActiveWindow(main_.get());
    }

    // The toolbar button of `form` whose hint is `utf8Hint`.
    static QWidget* toolButton(TRegisterForm* form, const char* utf8Hint)
    {
        // The form is expected to hold a toolbar, since `bar` is dereferenced unchecked. Buttons
        // are matched by their status tip, not their text, and the widget Qt made for the matching
        // action is what gets clicked.
        auto* bar = form->findChild<QToolBar*>();
        for (QAction* action : bar->actions()) {
            if (action->statusTip() == QString::fromUtf8(utf8Hint)) return bar->widgetForAction(action);
        }
        // A missing hint records a non-fatal failure and returns nullptr, so the test goes on and
        // reports the rest of its checks.
        ADD_FAILURE() << "no button " << utf8Hint;
        return nullptr;
    }

    // Opens a window and lets its layout settle, as the event loop would.
    template <typename T, typename... Args>
    static T* show(Args&&... args)
    {
        // Processing events after opening lets the grid and header take their real geometry, so
        // the positions that `clickTitle` and `doubleClickRow` compute land on real cells.
        T* window = TMdiChild::open<T>(std::forward<Args>(args)...);
        QCoreApplication::processEvents();
        return window;
    }
    // Does the same as `show` for windows opened some other way, such as pickers from
    // `CreatePicker`; it returns its argument so it can wrap the opening call.
    template <typename T>
    static T* settled(T* window)
    {
        QCoreApplication::processEvents();
        return window;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Clicks the middle of header section `section` in the header's viewport coordinates;
    // `sectionViewportPosition` already allows for horizontal scrolling. A section at 100 that is
    // 80 wide is clicked at x = 140.
    static void clickTitle(TRegisterForm* form, int section)
    {
        QHeaderView* header = form->Grid()->horizontalHeader();
        const QPoint spot(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, spot);
    }

    static void doubleClickRow(TRegisterForm* form, int row)
    {
        // Targets column 0 of `row`; the cell rectangle is taken once and its centre is used for
        // every event.
        const QRect cell = form->Grid()->visualRect(form->Grid()->model()->index(row, 0));
        // as the system delivers a double click: a click, then the second press and its release
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(form->Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(form->Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The radio button of a register's filter with the text `utf8Text`.
    static QRadioButton* radio(TRegisterForm* form, const char* utf8Text)
    {
        // Searches every radio button under the form and returns the first whose text matches, so
        // two filters with the same text would be indistinguishable.
        for (QRadioButton* button : form->findChildren<QRadioButton*>()) {
            if (button->text() == QString::fromUtf8(utf8Text)) return button;
        }
        ADD_FAILURE() << "no item " << utf8Text;
        return nullptr;
    }
};

TEST_F(RegisterWidgets, TheClientsRegistersButtonsTitlesAndFilterDoTheirCommands)
{
    // Two ordinary clients with swapped name and phone order, plus one own firm (`is_myfirm` 1)
    // that the default filter hides.
    for (const char* values : {"'Б', '1', 0", "'А', '2', 0", "'Фирма', '3', 1"}) {
        exec(std::string("insert into clients (name_client, phones, is_myfirm, addr, inn, kpp, rs, ks, bik, dop, doc_name) "
                         "values (") + values + ", '', '', '', '', '', '', '', '')");
    }
    auto* form = show<TfrmClients>();

    // Column 0 is the name: the click stores the clause without a leading space and re-lists А, Б.
    // Column 2 then orders by phone, so Б (phone 1) comes before А (phone 2).
    clickTitle(form, 0);
    EXPECT_EQ(setting("Сортировка", "Клиенты"), "order by Name_client");
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("А", "Б"));
    clickTitle(form, 2);   // "Телефоны"
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("Б", "А"));

    std::string shown;
    // The hook runs when the editor opens modally. Edit opens the current row, which is Б, the
    // first row after the phone sort; rejecting stores nothing.
    whenModal([&shown](QWidget* dialog) {
        shown = dialog->windowTitle().toStdString() + ": " + frmClientEditor->edName->text().toStdString();
        frmClientEditor->reject();
    });
    click(toolButton(form, "Изменить информацию о клиенте"));
    EXPECT_EQ(shown, "Изменение информации клиента: Б");
    // A new client named В is accepted with no phone, and under the phone order it lists first.
    whenModal([&shown](QWidget* dialog) {
        shown = dialog->windowTitle().toStdString();
        frmClientEditor->edName->setText(QString::fromUtf8("В"));
        frmClientEditor->accept();
    });
    click(toolButton(form, "Новый клиент"));
    EXPECT_EQ(shown, "Новый клиент");

    EXPECT_THAT(gridColumn(form, 0), ElementsAre("В", "Б", "А"));   // by phone, "В" has none

    // Row 2 is А after the new client; clicking it makes it current so the delete acts on it, and
    // the queued IDYES answers the question.
    QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {},
                      form->Grid()->visualRect(form->Grid()->model()->index(2, 0)).center());
    boxes_.answer(IDYES);
    click(toolButton(form, "Удалить запись"));
    EXPECT_THAT(boxes_.log(), ElementsAre("Удалить запись клиента? | Внимание | 0x134"));
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("В", "Б"));

    // Switching to the own-firm filter reloads the list, and only the client stored with
    // `is_myfirm` 1 is left.
    click(radio(form, "Свои фирмы"));
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("Фирма"));
}

TEST_F(RegisterWidgets, PickersPickByTheirButtonAndTheirRows)
{
    exec("insert into typesizd (name) values ('Двери')");
    exec("insert into typesizd (name) values ('Окна')");
    exec("insert into materials (id, prizsm) values ('СТЕКЛО', 1)");
    auto* caller = TMdiChild::open<CallerWindow>();
    std::vector<std::string> picked;
    // Each pick is a message from the picker to its caller; the handler reads the picker's current
    // row, using `name` for the types register and `id` for materials.
    caller->onMessage = [&](const TWindowMessage& m) {
        auto* picker = qobject_cast<TRegisterForm*>(m.Sender.data());
        picked.push_back(utf8(db::defaultText(picker->Field(qobject_cast<TfrmTypesIzd*>(picker) ? "name" : "id"))));
    };
    // Types list Двери, Окна, so a double click on row 1 picks Окна, and a fresh picker's button
    // picks its current row 0, Двери. That gives the expected order Окна, Двери, СТЕКЛО.
    doubleClickRow(settled(TfrmTypesIzd::CreatePicker(caller)), 1);
    click(toolButton(settled(TfrmTypesIzd::CreatePicker(caller)), "Выбрать"));
    auto* materials = settled(TfrmMaterials::CreatePicker(caller));
    doubleClickRow(materials, 0);   // materials pick by the button only
    click(toolButton(materials, "Выбрать"));
    EXPECT_THAT(picked, ElementsAre("Окна", "Двери", "СТЕКЛО"));

    // from the main menu the rows pick nothing
    auto* own = show<TfrmTypesIzd>();
    doubleClickRow(own, 0);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_FALSE(own->isHidden());
}

// The products register must fit its prior and next buttons on the toolbar at its default 500 by
// 300 size, both as an ordinary window and as a picker.
TEST_F(RegisterWidgets, TheProductsRegistersRowButtonsAndFilterAtTheDefaultSize)
{
    exec("insert into typesizd (name) values ('Окна')");
    exec("insert into typesizd (name) values ('Двери')");
    for (const char* name : {"Окно 1", "Окно 2"}) {
        exec(std::string("insert into productions (code_type, name, filename) select code_type, '") + name
             + "', 'f' from typesizd where name='Окна'");
    }
    exec("insert into productions (code_type, name, filename) select code_type, 'Дверь', 'f' from typesizd "
         "where name='Двери'");
    // Rows list as Дверь, Окно 1, Окно 2 by name. Starting on row 0, three clicks of next reach
    // row 2 and the third stays there (Окно 2); one prior returns to row 1 (Окно 1).
    setSetting("Сортировка", "Изделия", " order by p.name");
    auto* caller = TMdiChild::open<CallerWindow>();
    for (TfrmProductions* form : {show<TfrmProductions>(), settled(TfrmProductions::CreatePicker(caller))}) {
        ASSERT_EQ(form->size(), QSize(500, 300));
        QWidget* prior = toolButton(form, "Предыдущее изделие");
        QWidget* next = toolButton(form, "Следующее изделие");
        // both in sight, not in the toolbar's overflow
        EXPECT_TRUE(prior->isVisible() && next->isVisible()) << form->IsPicker();
        click(next);
        click(next);
        click(next);   // the last row stays
        EXPECT_EQ(utf8(db::defaultText(form->Field("name_prod"))), "Окно 2");
        click(prior);
        EXPECT_EQ(utf8(db::defaultText(form->Field("name_prod"))), "Окно 1");
        EXPECT_EQ(form->Grid()->currentIndex().row(), 1);
    }

    auto* form = show<TfrmProductions>();
    // Picking Двери in the combo alone does not filter; ticking the check box applies it, so only
    // Дверь remains.
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QString::fromUtf8("Двери")));
    click(form->CheckBox1);
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("Дверь"));
    // Column 1 stores the type name clause `order by t.name` in place of the stored `p.name` one.
    clickTitle(form, 1);   // "Тип изделия"
    EXPECT_EQ(setting("Сортировка", "Изделия"), "order by t.name");
}

TEST_F(RegisterWidgets, TheKeyboardReachesEveryCommandOfARegister)
{
    exec("insert into materials (id, art, prizsm) values ('СТЕКЛО', 'С1', 1)");
    auto* form = show<TfrmMaterials>();
    // Focus checks need the main window to be really active, which is why the test waits for it
    // before anything else.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    ASSERT_EQ(QApplication::focusWidget(), form->Grid());
    // Tab goes round the window's commands and back to the grid
    std::vector<std::string> reached;
    // Five Tab presses from the grid pass the three toolbar buttons, then the Основные radio
    // button, and wrap back to the grid; a focused widget that is neither gives "?".
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        const auto* button = qobject_cast<QAbstractButton*>(focused);
        reached.push_back(focused == form->Grid() ? "grid" : button ? button->text().toStdString() : "?");
    }
    EXPECT_THAT(reached, ElementsAre("Новый материал", "Редактировать материал", "Удалить запись", "Основные", "grid"));
    // Space presses the focused button
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form->KindIndex(), 0);
    form->Grid()->setFocus();
    // From the grid one Tab reaches the first toolbar button, and Space on it opens the
    // new-material editor, which the hook rejects.
    QTest::keyClick(form->Grid(), Qt::Key_Tab);
    std::string shown;
    whenModal([&shown](QWidget* dialog) {
        shown = dialog->windowTitle().toStdString();
        frmMaterialEditor->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(shown, "Новый материал");
}

TEST_F(RegisterWidgets, ClosingAnEditorBringsBackTheRegisterItCameFrom)
{
    auto* clients = show<TfrmClients>();
    auto* materials = show<TfrmMaterials>();
    auto* products = show<TfrmProductions>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    // The editor opens as an MDI subwindow that becomes the active one. Escape closes it and
    // brings back the register it came from, not merely the most recent window.
    click(toolButton(products, "Новое изделие"));
    auto* editor = main_->findChild<TfrmProductionEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(main_->mdiArea()->activeSubWindow(), editor);
    QTest::keyClick(editor->edName, Qt::Key_Escape);
    EXPECT_EQ(main_->mdiArea()->activeSubWindow(), products);
    // After that, closing registers activates them in the reverse of their opening order: products
    // give way to materials, then materials to clients.
    products->close();
    EXPECT_EQ(main_->mdiArea()->activeSubWindow(), materials);
    materials->close();
    EXPECT_EQ(main_->mdiArea()->activeSubWindow(), clients);
}

TEST_F(RegisterWidgets, AFailedStatementLeavesTheListLoaded)
{
    exec("insert into typesizd (name) values ('Двери')");
    exec("insert into typesizd (name) values ('Окна')");
    // a rule of the database that the editor does not know
    exec("alter table typesizd add constraint no_blank_type check (name <> '')");
    ASSERT_TRUE(frmMain->IBTransaction.commit());
    auto* form = show<TfrmTypesIzd>();
    // The editor saves an empty name, which the database rejects; the queued IDOK answers the
    // single error box, whose text names the constraint.
    whenModal([](QWidget*) {
        frmTypeEditor->edName->clear();
        frmTypeEditor->accept();
    });
    boxes_.answer(IDOK);
    click(toolButton(form, "Новый тип"));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_THAT(utf8(boxes_.shown()[0].text), ::testing::HasSubstr("NO_BLANK_TYPE"));
    // The failure must not leave the grid empty or half loaded: both earlier rows are still listed
    // and the table still holds exactly two.
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("Двери", "Окна"));
    EXPECT_EQ(count("select * from typesizd"), 2);
}

TEST_F(RegisterWidgets, TheTemplateButtonReportsANameTheCodePageCannotHold)
{
    const QString folder = this->folder() + QStringLiteral("/docs/templates");
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty template file whose name holds a character outside the Windows-1251 code page,
    // inside the templates folder under the test folder.
    QFile file(folder + QString::fromUtf8("/Договор ✓.docx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    frmClientEditor->edDocName->setText(QStringLiteral("old.docx"));
    // The file dialog is driven through the modal hook: it selects the file and accepts, as a user
    // choosing it would.
    whenModal([&file](QWidget* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(chooser, nullptr);
        chooser->selectFile(file.fileName());
        static_cast<QDialog*>(chooser)->accept();
    });
    boxes_.answer(IDOK);
    // The refusal must come as a message box, not an exception. The field keeps its previous name
    // `old.docx` rather than taking the unsavable one.
    EXPECT_NO_THROW(frmClientEditor->Button1->click());
    EXPECT_THAT(boxes_.log(), ElementsAre("Символ U+2713 нельзя сохранить: его нет в кодовой странице Windows-1251. "
                                          "| Окна | 0x10"));
    EXPECT_EQ(frmClientEditor->edDocName->text(), QStringLiteral("old.docx"));
}

TEST_F(RegisterWidgets, TheFactorFieldFiltersTypedCharactersOnly)
{
    // `setText` puts in "0,001" untouched. Of the typed "-.e5", only the digit 5 is accepted at
    // the end, which gives "0,0015".
    QLineEdit* factor = frmMaterialEditor->edEdit_k;
    frmMaterialEditor->show();
    factor->setText(QStringLiteral("0,001"));
    QTest::keyClick(factor, Qt::Key_End);
    QTest::keyClicks(factor, "-.e5");
    EXPECT_EQ(factor->text(), QStringLiteral("0,0015"));
    // Deleting is not filtered either: Delete at the start removes the leading 0, and Backspace at
    // the end removes the 5. That leaves ",001" even though it is no longer a complete number.
    QTest::keyClick(factor, Qt::Key_Home);
    QTest::keyClick(factor, Qt::Key_Delete);
    QTest::keyClick(factor, Qt::Key_End);
    QTest::keyClick(factor, Qt::Key_Backspace);
    EXPECT_EQ(factor->text(), QStringLiteral(",001"));
    frmMaterialEditor->hide();
}

} // namespace
