#include "order_documents_fixture.h"

#include "documents/register_documents.h"
#include "orders/order_commands.h"
#include "orders/orders_register.h"
#include "shell/ini_file.h"
#include "shell/settings_names.h"
#include "support/rus.h"

#include <filesystem>

namespace fs = std::filesystem;

OrderDocumentsTest::OrderDocumentsTest()
{
    fs::create_directories(fs::path(database_.folder()) / "Data");
    database_.copyTemplate("Data/DataBase.fdb");
    const fs::path templates = fs::path(database_.folder()) / "docs" / "templates";
    fs::create_directories(templates);
    for (const auto& entry : fs::directory_iterator(OKNA_TEMPLATES_DIR)) {
        fs::copy_file(entry.path(), templates / entry.path().filename());
    }
    main_ = std::make_unique<TfrmMain>(QString::fromStdString(database_.folder()), nullptr);
    CreateOrderDialogs(main_.get());
    ConnectDocumentCommands(*main_);
}

OrderDocumentsTest::~OrderDocumentsTest()
{
    main_.reset();
    TfrmOrders::SetDocumentCommands(nullptr);
}

std::string OrderDocumentsTest::file(const std::string& utf8Name) const
{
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
    return q.rows().rowCount() == 0 ? db::Value() : q.rows().at(0, 0);
}

int OrderDocumentsTest::orderWithNumber(int numDoc)
{
    return value("select code_order from orders where numdoc = " + std::to_string(numDoc)).asInt();
}

TfrmOrders* OrderDocumentsTest::registerOn(int code)
{
    frmMain->Ini->WriteInteger(ini::ordersRegister::section, ini::ordersRegister::orderCode, code);
    auto* form = TMdiChild::open<TfrmOrders>();
    EXPECT_EQ(form->Field("code_order").asInt(), code);
    return form;
}
