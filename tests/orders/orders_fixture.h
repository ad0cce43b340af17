#pragma once
// The catalogue fixture with the orders' dialogs, a clock pinned to
// 15.06.2026 and helpers that store clients and orders.

#include "catalogue_fixture.h"
#include "db/clock.h"

#include <QMdiSubWindow>

#include <string>
#include <vector>

class TfrmOrders;

// The order number as the register shows it (UTF-8).
std::string number(int code);

class OrdersTest : public CatalogueTest {
protected:
    explicit OrdersTest(TestDatabase::Template from = TestDatabase::Template::Empty);
    ~OrdersTest() override;

    // A client (UTF-8 name and address); its code.
    int addClient(const std::string& utf8Name, int isMyFirm = 0, const std::string& utf8Addr = "");
    // An order: "insert into orders (<columns>) values (<values>)" (UTF-8); its code.
    int addOrder(const std::string& columns, const std::string& values);

    // code_order of the register's current row (0 on an empty list).
    static int currentCode(const TfrmOrders* form);

    // The open windows of a kind, in the order they were opened.
    template <typename T>
    std::vector<T*> windows() const
    {
        std::vector<T*> found;
        for (QMdiSubWindow* window : main_->mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<T*>(window)) found.push_back(w);
        }
        return found;
    }

    static TDateRec today() { return TDateRec{15, 6, 2026}; }

private:
    class Pinned : public db::Clock {
    public:
        TDateRec today() const override { return OrdersTest::today(); }
    };
    Pinned clock_;
    const db::Clock* before_;
};
