// The catalogue registers: delete flows, stored sort, filters, editors, the
// main window's commands and the picker protocol, on a fresh database with
// scripted message boxes.

#include "catalogue_fixture.h"
#include "catalogues/catalogue_commands.h"
#include "catalogues/client_editor.h"
#include "forms/field_text.h"
#include "catalogues/clients.h"
#include "catalogues/material_editor.h"
#include "catalogues/production_editor.h"
#include "catalogues/materials.h"
#include "catalogues/productions.h"
#include "catalogues/type_editor.h"
#include "catalogues/types_izd.h"
#include "shell/window_messages.h"
#include "support/rus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The caption and flags that follow every delete question, in the "text | caption | flags" form
// the message-box log records.
const std::string question134 = " | Внимание | 0x134";

// Makes the row whose text in grid column `section` is `utf8Text` current.
void selectRow(TRegisterForm* form, int section, const std::string& utf8Text)
{
    // Looks the text up in the grid's column `section` and makes that cell current. A miss fails
    // the test, but `FAIL` only returns from this helper, so the calling test goes on.
    const auto texts = gridColumn(form, section);
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (texts[row] == utf8Text) {
            form->Grid()->setCurrentIndex(form->Grid()->model()->index(static_cast<int>(row), section));
            return;
        }
    }
    FAIL() << "no row " << utf8Text;
}

// `answers` are queued in order and answer successive message boxes; `boxes` is the exact log
// expected from one delete.
struct DeleteCase {
    const char* row;                       // the row to delete (first shown column)
    std::vector<int> answers;
    std::vector<std::string> boxes;        // "text | caption | flags"
    std::vector<std::string> remaining;    // first shown column afterwards
};

class DeleteFlows : public CatalogueTest {
protected:
    // Cases run in order against the same form, so each later case sees the rows earlier ones
    // left. The log is cleared per case, so each comparison covers one delete only.
    template <std::size_t N>
    void runDeletes(TRegisterForm* form, const DeleteCase (&cases)[N])
    {
        for (const DeleteCase& c : cases) {
            boxes_.clear();
            for (int a : c.answers) boxes_.answer(a);
            selectRow(form, 0, c.row);
            form->DeleteClick();
            EXPECT_THAT(boxes_.log(), ElementsAreArray(c.boxes)) << c.row;
            EXPECT_THAT(gridColumn(form, 0), ElementsAreArray(c.remaining)) << c.row;
        }
    }
};

TEST_F(DeleteFlows, Clients)
{
    exec("insert into clients (name_client, is_myfirm) values ('Иванов', 0)");
    exec("insert into clients (name_client, is_myfirm) values ('Петров', 0)");
    exec("insert into clients (name_client, is_myfirm) values ('Сидоров', 0)");
    exec("insert into clients (name_client, is_myfirm) values ('ООО Рама', 1)");
    // Петров has an order as the client, so deleting him is refused after the question is
    // confirmed.
    exec("insert into orders (code_client) select code_client from clients where name_client='Петров'");
    // The own firm is named by an order only as its own firm.
    exec("insert into orders (code_client, code_myfirm) select c.code_client, f.code_client from clients c, clients f "
         "where c.name_client='Сидоров' and f.name_client='ООО Рама'");
    exec("delete from orders where code_client=(select code_client from clients where name_client='Сидоров') "
         "and code_myfirm is null");
    setSetting("Сортировка", "Клиенты", " order by Name_client");
    auto* form = TMdiChild::open<TfrmClients>();
    const std::string refusal = "Невозможно удалить клиента, у которого есть заказы! | Внимание | 0x30";
    const std::string ask = "Удалить запись клиента?" + question134;
    // No keeps the row; Yes on Петров brings the refusal and keeps him; Yes on Иванов removes him.
    // So the question always comes before the check for clients.
    const DeleteCase cases[] = {
        {"Иванов", {IDNO}, {ask}, {"Иванов", "Петров", "Сидоров"}},
        {"Петров", {IDYES, IDOK}, {ask, refusal}, {"Иванов", "Петров", "Сидоров"}},
        {"Иванов", {IDYES}, {ask}, {"Петров", "Сидоров"}},
    };
    runDeletes(form, cases);
    boxes_.clear();
    // Own firms are listed only under filter 1, so the filter is switched before ООО Рама can be
    // selected.
    form->SetFilterIndex(1);
    boxes_.answer(IDYES).answer(IDOK);
    selectRow(form, 0, "ООО Рама");
    form->DeleteClick();
    EXPECT_THAT(boxes_.log(), ElementsAre(ask, refusal));
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("ООО Рама"));
}

TEST_F(DeleteFlows, ProductTypes)
{
    exec("insert into typesizd (name) values ('Окна')");
    exec("insert into typesizd (name) values ('Двери')");
    exec("insert into productions (code_type, name, filename) select code_type, 'Окно', 'okno.001' from typesizd "
         "where name='Окна'");
    auto* form = TMdiChild::open<TfrmTypesIzd>();
    const std::string ask = "Удалить запись?" + question134;
    // Окна has a product and is refused after Yes; Двери is kept on No and removed on Yes, leaving
    // only Окна.
    const DeleteCase cases[] = {
        {"Окна", {IDYES, IDOK}, {ask, "Невозможно удалить тип, с которым созданы изделия! | Внимание | 0x30"}, {"Двери", "Окна"}},
        {"Двери", {IDNO}, {ask}, {"Двери", "Окна"}},
        {"Двери", {IDYES}, {ask}, {"Окна"}},
    };
    runDeletes(form, cases);
}

TEST_F(DeleteFlows, Products)
{
    exec("insert into typesizd (name) values ('Окна')");
    for (const char* name : {"Окно 1", "Окно 2"}) {
        exec(std::string("insert into productions (code_type, name, filename) select code_type, '") + name
             + "', 'okno.001' from typesizd");
    }
    // An order line references Окно 1, which makes its deletion refused while Окно 2 can go.
    exec("insert into orderdetail (code_prod) select code_prod from productions where name='Окно 1'");
    setSetting("Сортировка", "Изделия", " order by p.name");
    auto* form = TMdiChild::open<TfrmProductions>();
    const std::string ask = "Удалить запись изделия?" + question134;
    const DeleteCase cases[] = {
        {"Окно 1", {IDYES, IDOK}, {ask, "Невозможно удалить изделие, которое выбрано в заказах! | Внимание | 0x30"},
         {"Окно 1", "Окно 2"}},
        {"Окно 2", {IDNO}, {ask}, {"Окно 1", "Окно 2"}},
        {"Окно 2", {IDYES}, {ask}, {"Окно 1"}},
    };
    runDeletes(form, cases);
}

TEST_F(DeleteFlows, MaterialsAreCheckedBeforeTheQuestion)
{
    exec("insert into materials (id, prizsm) values ('ПРОФИЛЬ', 1)");
    exec("insert into materials (id, prizsm) values ('РУЧКА', 1)");
    exec("insert into positions (code_pos, code_material) select 1, code_material from materials where id='ПРОФИЛЬ'");
    setSetting("Сортировка", "Материалы", " order by ID");
    auto* form = TMdiChild::open<TfrmMaterials>();
    const std::string ask = "Удалить запись?" + question134;
    // For materials the reference check comes first: a used material gets only the error box,
    // answered with OK, and no question. Free materials get the usual question.
    const DeleteCase cases[] = {
        {"ПРОФИЛЬ", {IDOK},
         {"Невозможно удалить материал, находящийся хотя бы в одной позиции заказа(ов)! | Ошибка | 0x10"},
         {"ПРОФИЛЬ", "РУЧКА"}},
        {"РУЧКА", {IDNO}, {ask}, {"ПРОФИЛЬ", "РУЧКА"}},
        {"РУЧКА", {IDYES}, {ask}, {"ПРОФИЛЬ"}},
    };
    runDeletes(form, cases);
}

TEST_F(DeleteFlows, AnEmptyListDeletesNothingAndAsksNothing)
{
    // With no current row, delete returns without any message box.
    auto* form = TMdiChild::open<TfrmClients>();
    form->DeleteClick();
    EXPECT_TRUE(boxes_.log().empty());
}

using StoredSort = CatalogueTest;

TEST_F(StoredSort, ATitleClickStoresItsClauseAndANewWindowListsByIt)
{
    exec("insert into clients (name_client, phones, is_myfirm) values ('Б', '1', 0)");
    exec("insert into clients (name_client, phones, is_myfirm) values ('А', '2', 0)");
    auto* form = TMdiChild::open<TfrmClients>();
    // A title click stores its clause with no leading space. A window opened afterwards lists by
    // the stored phone order, Б (1) before А (2).
    form->TitleClick(0);
    EXPECT_EQ(setting("Сортировка", "Клиенты"), "order by Name_client");
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("А", "Б"));
    form->TitleClick(2);   // "Телефоны"
    EXPECT_EQ(setting("Сортировка", "Клиенты"), "order by phones");
    auto* again = TMdiChild::open<TfrmClients>();
    EXPECT_THAT(gridColumn(again, 0), ElementsAre("Б", "А"));
}

TEST_F(StoredSort, OnlyAnOfferedClauseIsUsed)
{
    exec("insert into typesizd (name) values ('Т')");
    for (const char* name : {"В", "А", "Б"}) {
        exec(std::string("insert into productions (code_type, name, filename, pic1) select code_type, '") + name
             + "', 'f', '' from typesizd");
    }
    struct Case {
        const char* stored;
        std::vector<std::string> names;
    };
    // Only the clauses the register offers are used, with or without a leading space. A descending
    // variant, a column alias and an appended statement are ignored and the list falls back to the
    // unsorted order В, А, Б in which the rows were inserted.
    const Case cases[] = {
        {" order by p.name", {"А", "Б", "В"}},
        {"order by p.name", {"А", "Б", "В"}},
        {" order by p.name desc", {"В", "А", "Б"}},
        {" order by name_prod", {"В", "А", "Б"}},
        {" order by 1; delete from productions", {"В", "А", "Б"}},
    };
    for (const Case& c : cases) {
        setSetting("Сортировка", "Изделия", c.stored);
        auto* form = TMdiChild::open<TfrmProductions>();
        EXPECT_THAT(gridColumn(form, 0), ElementsAreArray(c.names)) << c.stored;
        // Each window is closed before the next setting is stored, so every case reads the setting
        // afresh on opening.
        form->close();
    }
    auto* form = TMdiChild::open<TfrmProductions>();
    form->TitleClick(1);   // "Тип изделия"
    EXPECT_EQ(setting("Сортировка", "Изделия"), "order by t.name");
}

// A title click stores a sort only in a register that keeps one, and only
// for a column it shows.
TEST_F(StoredSort, OnlyAShownColumnOfASortedRegisterStoresItsClause)
{
    exec("insert into typesizd (name) values ('Окна')");
    exec("insert into clients (name_client, phones, is_myfirm) values ('А', '2', 0)");
    auto* types = TMdiChild::open<TfrmTypesIzd>();
    // The types register keeps no sort, so this click must write nothing.
    types->TitleClick(0);   // the types register keeps no sort
    setSetting("Сортировка", "Клиенты", " order by phones");
    auto* clients = TMdiChild::open<TfrmClients>();
    // Section -1 and the section one past the last column name no shown column, so neither may
    // replace the stored phone clause.
    for (const int section : {-1, clients->Grid()->model()->columnCount()}) clients->TitleClick(section);
    EXPECT_EQ(setting("Сортировка", "Клиенты"), "order by phones");
    QFile file(folder() + QStringLiteral("/settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The settings file holds "order by" exactly once, which proves the types click stored nothing
    // under any key.
    EXPECT_EQ(file.readAll().count("order by"), 1);
    EXPECT_TRUE(boxes_.log().empty());
}

using Filters = CatalogueTest;

TEST_F(Filters, ClientsByKindMaterialsByKindProductsByTypeName)
{
    exec("insert into clients (name_client, is_myfirm) values ('Клиент', 0)");
    exec("insert into clients (name_client, is_myfirm) values ('Фирма', 1)");
    auto* clients = TMdiChild::open<TfrmClients>();
    // The clients register opens on filter 0, ordinary customers; filter 1 lists own firms only.
    EXPECT_THAT(gridColumn(clients, 0), ElementsAre("Клиент"));
    clients->SetFilterIndex(1);
    EXPECT_THAT(gridColumn(clients, 0), ElementsAre("Фирма"));

    exec("insert into materials (id, prizsm) values ('ОСН', 0)");
    exec("insert into materials (id, prizsm) values ('ДОП', 1)");
    // Materials open on kind 1, the ones stored with `prizsm` 1; kind 0 lists the others.
    auto* materials = TMdiChild::open<TfrmMaterials>();
    EXPECT_EQ(materials->KindIndex(), 1);
    EXPECT_THAT(gridColumn(materials, 0), ElementsAre("ДОП"));
    materials->SetKindIndex(0);
    EXPECT_THAT(gridColumn(materials, 0), ElementsAre("ОСН"));

    exec("insert into typesizd (name) values ('Окна')");
    exec("insert into typesizd (name) values ('Двери')");
    exec("insert into productions (code_type, name, filename) select code_type, 'Окно', 'f' from typesizd where name='Окна'");
    exec("insert into productions (code_type, name, filename) select code_type, 'Дверь', 'f' from typesizd where name='Двери'");
    setSetting("Сортировка", "Изделия", " order by p.name");
    auto* products = TMdiChild::open<TfrmProductions>();
    // The type combo offers both type names but starts with empty text and the check box unticked,
    // so nothing is filtered.
    EXPECT_EQ(products->ComboBox1->count(), 2);
    EXPECT_EQ(products->ComboBox1->currentText(), QString());
    EXPECT_FALSE(products->CheckBox1->isChecked());
    EXPECT_THAT(gridColumn(products, 0), ElementsAre("Дверь", "Окно"));
    // Choosing a type filters nothing until the box is ticked. Once ticked, an edited text that
    // matches no type empties the list, and unticking restores every product.
    products->ComboBox1->setCurrentIndex(products->ComboBox1->findText(QString::fromUtf8("Окна")));
    EXPECT_THAT(gridColumn(products, 0), ElementsAre("Дверь", "Окно"));
    products->CheckBox1->click();
    EXPECT_THAT(gridColumn(products, 0), ElementsAre("Окно"));
    products->ComboBox1->setEditText(QString::fromUtf8("Нет такого"));
    EXPECT_THAT(gridColumn(products, 0), ElementsAre());
    products->CheckBox1->click();
    EXPECT_THAT(gridColumn(products, 0), ElementsAre("Дверь", "Окно"));
}

using Pickers = CatalogueTest;

TEST_F(Pickers, FromTheMainMenuThereIsNoPick)
{
    exec("insert into typesizd (name) values ('Окна')");
    auto* types = TMdiChild::open<TfrmTypesIzd>();
    QPointer<TfrmTypesIzd> alive(types);
    // Opened from the menu, the register hides its pick action. A double click and a pick both
    // leave it open, which is checked after pending deferred deletions are flushed.
    EXPECT_FALSE(types->PickAction()->isVisible());
    types->GridDoubleClick();
    types->PickClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(Pickers, TheCallerReadsThePickedRowBeforeThePickerCloses)
{
    exec("insert into clients (name_client, is_myfirm) values ('Иванов', 0)");
    exec("insert into materials (id, edit_izm, edit_k, prizsm) values ('СТЕКЛО', 'мм', 0.001, 1)");
    auto* caller = TMdiChild::open<CallerWindow>();
    std::vector<std::string> seen;
    // The handler runs while the picker is still shown, so it can read the picked row. Clients
    // picked by a double click send `WM_CHILD_DONE` and are read by name; the material is read by
    // `edit_izm`. Both carry 0 as `WParam`.
    caller->onMessage = [&](const TWindowMessage& m) {
        auto* picker = qobject_cast<TRegisterForm*>(m.Sender.data());
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(picker->isHidden());
        const char* field = m.Msg == WM_CHILD_DONE && qobject_cast<TfrmClients*>(picker) ? "name_client" : "edit_izm";
        seen.push_back(utf8(db::defaultText(picker->Field(field))) + "/" + std::to_string(m.WParam));
    };
    QPointer<TfrmClients> clients = TfrmClients::CreatePicker(caller);
    EXPECT_TRUE(clients->PickAction()->isVisible());
    clients->GridDoubleClick();
    QPointer<TfrmMaterials> materials = TfrmMaterials::CreatePicker(caller);
    // A double click in the materials picker sends nothing, so only the client has arrived before
    // the button is pressed.
    materials->GridDoubleClick();   // materials pick by the button only
    EXPECT_EQ(seen.size(), 1u);
    materials->PickClick();
    EXPECT_THAT(seen, ElementsAre("Иванов/0", "мм/0"));
    // After each pick the picker is scheduled for deletion; flushing deferred deletes frees both.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clients.isNull());
    EXPECT_TRUE(materials.isNull());
}

TEST_F(Pickers, TheProductsPickerSendsTheCodeAndZeroFromAnEmptyList)
{
    auto* caller = TMdiChild::open<CallerWindow>();
    std::vector<int64_t> codes;
    caller->onMessage = [&](const TWindowMessage& m) {
        EXPECT_EQ(m.Msg, WM_PRODUCT_PICKED);
        codes.push_back(m.WParam);
    };
    // A products picker on an empty list still sends `WM_PRODUCT_PICKED`, with code 0. A filled
    // one sends the current product's `code_prod`.
    TfrmProductions::CreatePicker(caller)->PickClick();
    exec("insert into typesizd (name) values ('Т')");
    exec("insert into productions (code_type, name, filename) select code_type, 'Окно', 'f' from typesizd");
    const int code = std::stoi(column("select code_prod from productions")[0]);
    auto* products = TfrmProductions::CreatePicker(caller);
    products->GridDoubleClick();
    products->PickClick();
    EXPECT_THAT(codes, ElementsAre(0, code));
}

TEST_F(Pickers, APickerFreedWithItsCallerWritesNoGeometry)
{
    auto* caller = TMdiChild::open<CallerWindow>();
    QPointer<TfrmTypesIzd> picker = TfrmTypesIzd::CreatePicker(caller);
    // Deleting the caller frees its picker too, and the picker leaves the "Окно типов" width
    // unset. An ordinary window of the same register writes it when it closes.
    delete caller;
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(setting("Окно типов", "Width"), "");
    auto* own = TMdiChild::open<TfrmTypesIzd>();
    own->close();
    EXPECT_NE(setting("Окно типов", "Width"), "");
}

using Editors = CatalogueTest;

TEST_F(Editors, ANewClientIsACustomerUnlessTickedWhateverTheFilter)
{
    auto* form = TMdiChild::open<TfrmClients>();
    // With the own-firm filter showing, a new client is still stored as a customer (`is_myfirm`
    // 0). The filtered list therefore stays empty, and the empty INN shows unset fields are stored
    // as empty strings.
    form->SetFilterIndex(1);
    whenModal([](QWidget*) {
        EXPECT_EQ(frmClientEditor->windowTitle(), QString::fromUtf8("Новый клиент"));
        frmClientEditor->edName->setText(QString::fromUtf8("Новиков"));
        frmClientEditor->edPhones->setText(QStringLiteral("123"));
        frmClientEditor->accept();
    });
    form->NewClick();
    EXPECT_THAT(gridColumn(form, 0), ElementsAre());
    EXPECT_THAT(column("select phones from clients where is_myfirm=0 and name_client='Новиков' and inn=''"),
                ElementsAre("123"));
    // Back on the customer filter the client is listed. Rejecting the edit discards the typed
    // extra text, so `dop` stays empty.
    form->SetFilterIndex(0);
    whenModal([](QWidget*) {
        EXPECT_EQ(frmClientEditor->windowTitle(), QString::fromUtf8("Изменение информации клиента"));
        EXPECT_EQ(frmClientEditor->edName->text(), QString::fromUtf8("Новиков"));
        frmClientEditor->edDOP->setText(QString::fromUtf8("VIP"));
        frmClientEditor->reject();
    });
    form->EditClick();
    EXPECT_THAT(column("select dop from clients"), ElementsAre(""));
    EXPECT_THAT(gridColumn(form, 0), ElementsAre("Новиков"));
}

TEST_F(Editors, AnUpdateOfARowDeletedMeanwhileIsReported)
{
    exec("insert into typesizd (name) values ('Окна')");
    auto* form = TMdiChild::open<TfrmTypesIzd>();
    // The row is deleted behind the open register, so the grid still shows it while the update
    // finds nothing. That must be reported in one error box and create no row.
    exec("delete from typesizd");
    whenModal([](QWidget*) {
        frmTypeEditor->edName->setText(QString::fromUtf8("Окна и двери"));
        frmTypeEditor->accept();
    });
    boxes_.answer(IDOK);
    form->EditClick();
    ASSERT_EQ(boxes_.log().size(), 1u);
    EXPECT_THAT(boxes_.log()[0], ::testing::EndsWith(" | Ошибка | 0x10"));
    EXPECT_EQ(count("select * from typesizd"), 0);
}

TEST_F(Editors, EditingAnEmptyListFailsBeforeTheEditorShows)
{
    // On an empty list, edit fails before the editor appears, with a single box of the application
    // kind.
    auto* form = TMdiChild::open<TfrmTypesIzd>();
    boxes_.answer(IDOK);
    form->EditClick();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].kind, msgbox::Kind::Application);
    EXPECT_FALSE(frmTypeEditor->isVisible());
}

struct MaterialCase {
    const char* name;
    bool edit;
    const char* price;
    const char* priority;
    const char* norma;
    const char* editIzm;
    const char* editK;
    // The numeric fields are typed as text so the editor's own number conversion is what gets
    // tested.
    const char* stored;   // "price|priority|norma|edit_izm|edit_k", or nullptr: nothing stored
};

TEST_F(Editors, TheMaterialEditorConvertsNumbersDifferentlyForNewAndEdit)
{
    // New rows take comma decimals; empty fields store 0, 0, 0 with unit м and factor 1; a letter
    // priority or a dot decimal price refuses to store. When editing, a letter priority becomes 0,
    // while an empty price refuses.
    const MaterialCase cases[] = {
        {"new, all given", false, "12,5", "7", "3,25", "см", "0,01", "12,5|7|3,25|см|0,01"},
        {"new, all empty", false, "", "", "", "", "", "0|0|0|м|1"},
        {"new, priority no number", false, "1", "x", "", "", "", nullptr},
        {"new, price no number", false, "1.5", "1", "", "", "", nullptr},
        {"edit, priority empty or no number", true, "2", "x", "", "", "", "2|0|0|м|1"},
        {"edit, empty price", true, "", "5", "", "", "", nullptr},
    };
    for (const MaterialCase& c : cases) {
        exec("delete from materials");
        if (c.edit) exec("insert into materials (id, art, name, price_m, priority, norma, izm, edit_izm, edit_k, "
                         "prizsm) values ('M', '', '', 9, 9, 9, 'м', 'мм', 0.001, 1)");
        auto* form = TMdiChild::open<TfrmMaterials>();
        whenModal([&c](QWidget*) {
            TfrmMaterialEditor& e = *frmMaterialEditor;
            if (!c.edit) {
                // A new material starts with priority 100, units м and мм, factor 0,001 and the
                // additional mark ticked. An edit shows the stored price 9 and factor 0,001.
                EXPECT_EQ(e.edPrior->text(), QStringLiteral("100"));
                EXPECT_EQ(e.edIzm->text(), QString::fromUtf8("м"));
                EXPECT_EQ(e.edEdit_izm->text(), QString::fromUtf8("мм"));
                EXPECT_EQ(e.edEdit_k->text(), QStringLiteral("0,001"));
                EXPECT_TRUE(e.isSM->isChecked());
            } else {
                EXPECT_EQ(e.edPrice->text(), QStringLiteral("9"));
                EXPECT_EQ(e.edEdit_k->text(), QStringLiteral("0,001"));
            }
            e.edID->setText(QStringLiteral("M"));
            e.edPrice->setText(QString::fromUtf8(c.price));
            e.edPrior->setText(QString::fromUtf8(c.priority));
            e.edNorma->setText(QString::fromUtf8(c.norma));
            e.edEdit_izm->setText(QString::fromUtf8(c.editIzm));
            e.edEdit_k->setText(QString::fromUtf8(c.editK));
            e.accept();
        });
        // Only a failing save shows a box, so an answer is queued only then, one per case.
        if (c.stored == nullptr) boxes_.answer(IDOK);
        if (c.edit) form->EditClick(); else form->NewClick();
        const auto rows = column("select price_m, priority, norma, edit_izm, edit_k from materials");
        if (c.stored == nullptr) {
            // After a failure the grid is reloaded to match the table. An edit keeps its one
            // original row, and a new material adds none.
            EXPECT_EQ(boxes_.shown().size(), 1u) << c.name;
            // the list is back after the failure
            EXPECT_THAT(gridColumn(form, 0), ElementsAreArray(column("select id from materials"))) << c.name;
            EXPECT_EQ(rows.size(), c.edit ? 1u : 0u) << c.name;
        } else {
            ASSERT_EQ(rows.size(), 1u) << c.name;
            EXPECT_EQ(rows[0], c.stored) << c.name;
        }
        boxes_.clear();
        form->close();
    }
}

// "СМ" marks an additional material: the box shows the stored 0 or 1, and
// whatever it holds on OK is stored as 0 or 1.
TEST_F(Editors, TheMaterialEditorShowsAndStoresTheAdditionalMark)
{
    // Each stored value is flipped twice, 0 to 1 to 0 or 1 to 0 to 1. Before each edit the kind
    // filter is set to the list that holds the material, since the previous save moved it to the
    // other one.
    for (const int stored : {0, 1}) {
        exec("delete from materials");
        exec("insert into materials (id, art, name, price_m, priority, norma, izm, edit_izm, edit_k, prizsm) values "
             "('M', '', '', 9, 9, 9, 'м', 'мм', 0.001, " + std::to_string(stored) + ")");
        auto* form = TMdiChild::open<TfrmMaterials>();
        int now = stored;
        for (int round = 0; round < 2; ++round) {
            form->SetKindIndex(now);   // the list that holds the material
            const int next = 1 - now;
            bool shown = false;
            whenModal([&shown, next](QWidget*) {
                shown = frmMaterialEditor->isSM->isChecked();
                frmMaterialEditor->isSM->setChecked(next == 1);
                frmMaterialEditor->accept();
            });
            form->EditClick();
            EXPECT_EQ(shown, now == 1) << stored << round;
            EXPECT_THAT(column("select prizsm from materials"), ElementsAre(std::to_string(next))) << stored << round;
            now = next;
        }
        form->close();
    }
    // With the table empty after the loop, an unticked new material is stored with 0 and no box
    // appears.
    auto* form = TMdiChild::open<TfrmMaterials>();
    whenModal([](QWidget*) {
        frmMaterialEditor->edID->setText(QStringLiteral("N"));
        frmMaterialEditor->isSM->setChecked(false);
        frmMaterialEditor->accept();
    });
    form->NewClick();
    EXPECT_THAT(column("select prizsm from materials where id='N'"), ElementsAre("0"));
    EXPECT_TRUE(boxes_.log().empty());
}

TEST_F(Editors, EveryCatalogueCommandOpensItsRegister)
{
    // Wires the four catalogue actions of the main window. Each must be enabled and open exactly
    // one new subwindow of its own register type.
    ConnectCatalogueCommands(*main_);
    const struct {
        QAction* command;
        std::function<bool(QMdiSubWindow*)> isIt;
    } cases[] = {
        {main_->actClients, [](QMdiSubWindow* w) { return qobject_cast<TfrmClients*>(w) != nullptr; }},
        {main_->actProducts, [](QMdiSubWindow* w) { return qobject_cast<TfrmProductions*>(w) != nullptr; }},
        {main_->actTypes, [](QMdiSubWindow* w) { return qobject_cast<TfrmTypesIzd*>(w) != nullptr; }},
        {main_->actMaterials, [](QMdiSubWindow* w) { return qobject_cast<TfrmMaterials*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.command->isEnabled()) << c.command->text().toStdString();
        const auto before = main_->mdiArea()->subWindowList().size();
        c.command->trigger();
        const auto windows = main_->mdiArea()->subWindowList();
        ASSERT_EQ(windows.size(), before + 1) << c.command->text().toStdString();
        // `subWindowList` is in creation order by default, so the newest window is the last one.
        EXPECT_TRUE(c.isIt(windows.back())) << c.command->text().toStdString();
    }
    EXPECT_TRUE(boxes_.log().empty());
}

} // namespace

namespace {

TEST_F(Editors, TheTemplateChooserTakesABareNameAndRefusesOthers)
{
    frmClientEditor->edDocName->clear();
    // A file inside the test folder's templates directory stores just its bare file name.
    frmClientEditor->TemplateChosen(folder() + QString::fromUtf8("/docs/templates/Договор фирмы.docx"));
    EXPECT_EQ(frmClientEditor->edDocName->text(), QString::fromUtf8("Договор фирмы.docx"));
    boxes_.answer(IDOK);
    // A path outside that directory changes nothing in the field and brings one error box.
    frmClientEditor->TemplateChosen(QStringLiteral("/elsewhere/old..contract.docx"));
    EXPECT_EQ(frmClientEditor->edDocName->text(), QString::fromUtf8("Договор фирмы.docx"));
    ASSERT_EQ(boxes_.log().size(), 1u);
    EXPECT_THAT(boxes_.log()[0], ::testing::EndsWith(" | Ошибка | 0x10"));
}

} // namespace

namespace {

// Whatever is typed or pasted into an editor fits its column and stays on one line.
TEST_F(Editors, TypedFieldsFitTheirColumnsAndStayOnOneLine)
{
    // Opens a product editor so its name field can be checked beside the editors that already
    // exist.
    auto* product = TMdiChild::open<TfrmProductionEditor>(-1, nullptr);
    const struct {
        QLineEdit* edit;
        const char* table;
        const char* column;
    } fields[] = {
        {frmClientEditor->edName, "clients", "name_client"}, {frmClientEditor->edAddr, "clients", "addr"},
        {frmClientEditor->edPhones, "clients", "phones"},    {frmClientEditor->edINN, "clients", "inn"},
        {frmClientEditor->edKPP, "clients", "kpp"},          {frmClientEditor->edRS, "clients", "rs"},
        {frmClientEditor->edKS, "clients", "ks"},            {frmClientEditor->edBIK, "clients", "bik"},
        {frmClientEditor->edDOP, "clients", "dop"},          {frmTypeEditor->edName, "typesizd", "name"},
        {frmMaterialEditor->edID, "materials", "id"},        {frmMaterialEditor->edArt, "materials", "art"},
        {frmMaterialEditor->edName, "materials", "name"},    {frmMaterialEditor->edIzm, "materials", "izm"},
        {frmMaterialEditor->edEdit_izm, "materials", "edit_izm"}, {product->edName, "productions", "name"},
    };
    for (const auto& f : fields) {
        // Reads each column's declared character length from the Firebird system tables. Names are
        // upper-cased because unquoted identifiers are stored that way.
        const auto length = column(std::string("select f.rdb$character_length from rdb$relation_fields r "
                                               "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                                               "where r.rdb$relation_name = upper('") + f.table
                                   + "') and r.rdb$field_name = upper('" + f.column + "')");
        ASSERT_EQ(length.size(), 1u) << f.column;
        EXPECT_EQ(std::to_string(f.edit->maxLength()), length[0]) << f.table << "." << f.column;

        f.edit->clear();
        // The pasted text mixes a CR LF pair and a lone LF. Each line break becomes one space, so
        // "a\r\nb\nc" arrives as "a b c".
        QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
        f.edit->setFocus();
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.edit->text(), QStringLiteral("a b c")) << f.column;
    }
}

} // namespace
