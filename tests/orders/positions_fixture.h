#pragma once
// The orders fixture with description files in the program folder (the
// demo range, or files a test writes) and helpers that store products,
// materials, orders and positions.

#include "orders_fixture.h"

#include <string>

class TfrmOrderDetail;

class PositionsTest : public OrdersTest {
protected:
    explicit PositionsTest(TestDatabase::Template from = TestDatabase::Template::Empty);

    // Copies the demo range (calc.exp and wins/ in code page 1251) into the program folder.
    void installDemoRange();
    // Shows the main window and makes it the active one, for the focus to move.
    void showMain();
    // Writes a file of the program folder ("wins/x.001") from UTF-8 lines as CP1251 with CR LF.
    void writeFile(const std::string& name, const std::string& utf8Text);

    // A product of type "Окна"; its code.
    int addProduct(const std::string& utf8Name, const std::string& file, const std::string& pic1 = "",
                   const std::string& pic2 = "");
    // A material: "'ID', price, norma, prizsm, 'edit_izm', edit_k" (UTF-8 SQL values); its code.
    int addMaterial(const std::string& values);
    // A stored order of a client with these coefficients (SQL values); its code.
    int addOrderWith(const std::string& k1, const std::string& k2);
    // A position of the order (quantity as an SQL value); its code.
    int addPosition(int order, int product, const std::string& qty = "1");
    // A material row of a position.
    void addRow(int position, int material, const std::string& qty);

    // The order editor on a stored order, its header loaded, opened on its positions tab.
    TfrmOrderDetail* openOrder(int code);

    std::string orderdetail(const std::string& columns, int position);

    int client_ = 0;
};
