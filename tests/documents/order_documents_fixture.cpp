/*
 * Builds each document-command test on a copy of the demo installation and gives the tests SQL
 * helpers on the main window's database. The constructor pins the program clock first, then lays
 * out Data, calc.exp, wins and docs/templates under the test database folder, and only then
 * creates the main window and connects the order and report dialogs and commands. The destructor
 * destroys the window before it clears the period dialog, the register's document commands and the
 * clock. exec and value run UTF-8 SQL in the main transaction, and the order helpers are built on
 * them.
 */
#include "order_documents_fixture.h"

#include "documents/period_dialog.h"
#include "documents/register_documents.h"
#include "documents/report_commands.h"
#include "orders/order_commands.h"
#include "orders/orders_register.h"
#include "shell/ini_file.h"
#include "shell/settings_names.h"
#include "support/rus.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

// setClock returns the clock it replaces, which is kept in before_ so the destructor can restore
// it. clock_ is declared before before_, so it already exists when its address is handed over.
OrderDocumentsTest::OrderDocumentsTest() : before_(db::setClock(&clock_))
{
    fs::create_directories(fs::path(database_.folder()) / "Data");
    fs::copy(OKNA_DEMO_RANGE_DIR "/calc.exp", fs::path(database_.folder()) / "calc.exp");
    fs::copy(OKNA_DEMO_RANGE_DIR "/wins", fs::path(database_.folder()) / "wins");
    // The Data folder is created first, so the database copy has a folder to land in.
    database_.copyTemplate("Data/DataBase.fdb");
    const fs::path templates = fs::path(database_.folder()) / "docs" / "templates";
    fs::create_directories(templates);
    for (const auto& entry : fs::directory_iterator(OKNA_TEMPLATES_DIR)) {
        fs::copy_file(entry.path(), templates / entry.path().filename());
    }
    // The window gets the folder path only after the folder is fully laid out.
    main_ = std::make_unique<TfrmMain>(QString::fromStdString(database_.folder()), nullptr);
    CreateOrderDialogs(main_.get());
    CreateReportDialogs(main_.get());
    ConnectDocumentCommands(*main_);
    ConnectReportCommands(*main_);
}

OrderDocumentsTest::~OrderDocumentsTest()
{
    main_.reset();
    // These steps run after the window is gone and return the shared state to what it was before
    // the test.
    frmGetPeriod.Forget();
    TfrmOrders::SetDocumentCommands(nullptr);
    db::setClock(before_);
}

void OrderDocumentsTest::whenModal(std::function<void(QWidget*)> act)
{
    // The zero timer fires when events are next processed. When the caller then opens a modal
    // dialog, act runs from inside that dialog's loop. A failed ASSERT_NE only leaves the lambda.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

std::string OrderDocumentsTest::file(const std::string& utf8Name) const
{
    // folder() already ends in '/', so the name is appended directly.
    return folder() + utf8Name;
}

void OrderDocumentsTest::exec(const std::string& utf8Sql)
{
    db::Query q(frmMain->IBDatabase, frmMain->IBTransaction);
    q.setSql(rus(utf8Sql));
    q.exec();
}

db::Value OrderDocumentsTest::value(const std::string& utf8Sql)
{
    db::Query q(frmMain->IBDatabase, frmMain->IBTransaction);
    q.setSql(rus(utf8Sql));
    q.open();
    // An empty result gives a null value instead of the out_of_range error that at(0, 0) would
    // throw.
    return q.rows().rowCount() == 0 ? db::Value() : q.rows().at(0, 0);
}

int OrderDocumentsTest::orderWithNumber(int numDoc)
{
    return value("select code_order from orders where numdoc = " + std::to_string(numDoc)).asInt();
}

TfrmOrders* OrderDocumentsTest::registerOn(int code)
{
    // The register opens on the order stored in the ini setting, so the code is written there
    // before the form opens. The expectation checks that the form's current row is that order.
    frmMain->Ini->WriteInteger(ini::ordersRegister::section, ini::ordersRegister::orderCode, code);
    auto* form = TMdiChild::open<TfrmOrders>();
    EXPECT_EQ(form->Field("code_order").asInt(), code);
    return form;
}

void OrderDocumentsTest::makeThreePositions(int code)
{
    const std::string order = std::to_string(code);
    // later selects every position of the order except the one with the lowest code_pos, which is
    // kept.
    const std::string later = "select code_pos from orderdetail where code_order = " + order +
                              " and code_pos > (select min(code_pos) from orderdetail where code_order = " + order + ")";
    // positions rows are deleted before their orderdetail rows, because the subquery finds them
    // through orderdetail.
    exec("delete from positions where code_pos in (" + later + ")");
    exec("delete from orderdetail where code_pos in (" + later + ")");
    const struct {
        const char* file;
        const char* sizes[3][2];
    } products[] = {{"okno1.001", {{"W", "1300"}, {"H", "1400"}, {nullptr, nullptr}}},
                    {"dver.001", {{"W", "900"}, {"H", "2100"}, {"HN", "700"}}}};
    for (const auto& product : products) {
        exec("insert into orderdetail (code_order, code_prod, qty, basicmaterials, glass_type, winsq, summa_sm, "
             "summa_pos) select " + order + ", code_prod, 2, '\"ПРОФИЛЬ=KBE58\"', '4-10-4', 1.5, 500, 20000 "
             "from productions where filename = '" + product.file + "'");
        // The highest code_pos in orderdetail is taken as the row just inserted, and its sizes
        // attach to it.
        const std::string pos = std::to_string(value("select max(code_pos) from orderdetail").asInt());
        for (const auto& size : product.sizes) {
            // A null name ends a product's size list: two sizes for the window, three for the
            // door.
            if (!size[0]) break;
            exec(std::string("insert into sizes (code_pos, name_size, value_size) values (") + pos + ", '" + size[0] +
                 "', '" + size[1] + "')");
        }
    }
    // The door is inserted last, so it has the highest code_pos and receives both materials, 3 of
    // each.
    const std::string door = std::to_string(value("select max(code_pos) from orderdetail").asInt());
    for (const char* id : {"ОТКОС-250", "ГЕРМЕТИК"}) {
        exec("insert into positions (code_pos, code_material, qty) select " + door + ", code_material, 3 "
             "from materials where id = '" + std::string(id) + "'");
    }
}
