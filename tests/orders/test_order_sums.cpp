// "Пересчитать" on a worked order, computed by hand, the material costs as
// the database computes them, and an order deleted before or while it is priced.

#include "positions_fixture.h"
#include "orders/order_detail.h"
#include "orders/position_costs.h"
#include "support/rus.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

const std::string askRecalc = "Выполнить пересчет суммы заказа с учетом новых цен материалов? | Внимание | 0x124";

// The worked order: K1 = 1.15, K2 = 1.20, installation 450.00 per square
// metre, credit 12.50 per cent.
//
// Materials: A basic, 100.00, waste 5 %; B basic, 37.50, waste 3.33 %;
// S additional, 12.00, waste 10 %.
//
// Position 1, quantity 2, area 1.50: A 1.10, B 1.11, S 0.50.
//   A: 1.10 x 5.00 = 5.5000; / 100 = 0.0550; (1.10 + 0.0550) x 100.00 = 115.500000
//   B: 1.11 x 3.33 = 3.6963; / 100 = 0.036963, which the database cuts to
//      0.0369; (1.11 + 0.0369) x 37.50 = 43.008750 (uncut it would be 43.0111125)
//   POS = 158.508750, taken to four decimals with the tie to even: 158.5088
//   SM: (0.50 + 0.0500) x 12.00 = 6.6000
//   summa_sm  = C(C(C(6.6000 x 2) x 1.15) x 1.2) = C(C(15.18) x 1.2) = 18.2160 -> 18.22
//   summa_pos = C(C(C(165.1088 x 2) x 1.15) x 1.2) = C(C(379.75024) x 1.2)
//             = C(379.7502 x 1.2) = 455.7002 -> 455.70
//   (with the uncut B: 165.1111 x 2 x 1.15 = 379.7555, x 1.2 = 455.7066 -> 455.71)
// Position 2, quantity 1, area 2.10: A 2.00, S 1.00.
//   POS = (2.00 + 0.1000) x 100.00 = 210.0000; SM = (1.00 + 0.1000) x 12.00 = 13.2000
//   summa_sm  = C(C(13.2 x 1.15) x 1.2) = 18.2160 -> 18.22
//   summa_pos = C(C(223.2 x 1.15) x 1.2) = C(256.68 x 1.2) = 308.0160 -> 308.02
// Positions: 455.70 + 308.02 = 763.72. Area 3.60, installation 3.60 x 450 = 1620.00.
//   neither box: 763.72
//   installation: 763.72 + 1620.00 = 2383.72
//   credit: P = C(7.6372), 7.6372 x 12.50 = 95.4650; 859.1850 -> 859.19
//   both: P = 23.8372, x 12.50 = 297.9650; 2681.6850 -> 2681.69 (half away from zero)
class WorkedOrder : public PositionsTest {
protected:
    WorkedOrder()
    {
        const int a = addMaterial("'A', 100.00, 5.00, 0, 'м', 1");
        const int b = addMaterial("'B', 37.50, 3.33, 0, 'м', 1");
        const int s = addMaterial("'S', 12.00, 10.00, 1, 'м', 1");
        const int product = addProduct("Окно", "x.001");
        order_ = addOrderWith("1.15", "1.20");
        first_ = addPosition(order_, product, "2");
        second_ = addPosition(order_, product, "1");
        addRow(first_, a, "1.10");
        addRow(first_, b, "1.11");
        addRow(first_, s, "0.50");
        addRow(second_, a, "2.00");
        addRow(second_, s, "1.00");
        exec("update orderdetail set winsq=1.50 where code_pos=" + std::to_string(first_));
        exec("update orderdetail set winsq=2.10 where code_pos=" + std::to_string(second_));
    }

    // "Пересчитать" with the boxes as given; the sum the header shows.
    std::string recalculate(TfrmOrderDetail* e, bool mont, bool credit)
    {
        e->isMont->setChecked(mont);
        e->isCredit->setChecked(credit);
        boxes_.answer(IDYES);
        e->Button1->click();
        return e->edSumma_order->text().toStdString();
    }

    int order_ = 0;
    int first_ = 0;
    int second_ = 0;
};

TEST_F(WorkedOrder, TheDatabaseComputesTheCostsAndTheirSumIsReadExactly)
{
    TPositionCosts costs(frmMain->IBDatabase, frmMain->IBTransaction);
    EXPECT_EQ(costs.Costs(first_).POS.units(), 1585088);   // 158.508750: the tie goes to the even 8
    EXPECT_EQ(costs.Costs(first_).SM.units(), 66000);
    EXPECT_EQ(costs.Costs(second_).POS.units(), 2100000);
    EXPECT_EQ(costs.Costs(second_).SM.units(), 132000);
    EXPECT_EQ(costs.Costs(second_ + 100).SM.units(), 0);   // no rows
    EXPECT_EQ(costs.Costs(second_ + 100).POS.units(), 0);
}

TEST_F(WorkedOrder, RecalculationPricesEveryPositionAndTheOrderForEveryCombinationOfTheBoxes)
{
    TfrmOrderDetail* e = openOrder(order_);
    EXPECT_TRUE(e->Button1->isEnabled());
    EXPECT_EQ(column("select total_mont from orders")[0], "1620");
    const struct { bool mont, credit; const char* sum; } cases[] = {
        {false, false, "763,72"}, {true, false, "2383,72"}, {false, true, "859,19"}, {true, true, "2681,69"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(recalculate(e, c.mont, c.credit), c.sum) << c.mont << c.credit;
        EXPECT_EQ(orderdetail("summa_sm, summa_pos", first_), "18,22|455,7");
        EXPECT_EQ(orderdetail("summa_sm, summa_pos", second_), "18,22|308,02");
        // twice gives the same: the sum is rebuilt from the positions each time
        EXPECT_EQ(recalculate(e, c.mont, c.credit), c.sum);
        EXPECT_EQ(column("select summa_order from orders")[0], c.sum);
    }
    EXPECT_EQ(boxes_.shown().size(), 8u);
    for (const std::string& line : boxes_.log()) EXPECT_EQ(line, askRecalc);
}

TEST_F(WorkedOrder, NoKeepsTheSumAndANullQuantityStoresNullSums)
{
    TfrmOrderDetail* e = openOrder(order_);
    boxes_.answer(IDNO);
    e->Button1->click();
    EXPECT_EQ(e->edSumma_order->text(), QStringLiteral("0"));
    EXPECT_EQ(orderdetail("summa_pos", first_), "");

    exec("update orderdetail set qty=null where code_pos=" + std::to_string(first_));
    EXPECT_EQ(recalculate(e, false, false), "308,02");
    EXPECT_EQ(orderdetail("summa_sm, summa_pos", first_), "|");
}

TEST_F(WorkedOrder, NullCoefficientsAreOneAndAnOrderWithoutPositionsCostsNothing)
{
    exec("update orders set k1=null, k2=null");
    TfrmOrderDetail* e = openOrder(order_);
    // 2 x 165.1088 = 330.2176 and 223.20: 330.22 + 223.20
    EXPECT_EQ(recalculate(e, false, false), "553,42");

    exec("update orders set credit=null");
    EXPECT_EQ(recalculate(e, false, true), "553,42");   // a NULL credit adds nothing

    exec("delete from orderdetail");   // the area and the installation total go with the positions
    exec("update orders set credit=10");
    EXPECT_EQ(recalculate(e, true, true), "0");
}

TEST_F(WorkedOrder, AnOrderDeletedMeanwhileIsAnError)
{
    TfrmOrderDetail* e = openOrder(order_);
    exec("delete from orders");
    boxes_.answer(IDYES).answer(IDOK);
    e->Button1->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_THAT(utf8(boxes_.shown()[1].text), StartsWith("Запись не найдена"));
}

// Another copy of the program deletes the order while its positions are
// priced (a trigger stands in for it): the sum that has no row to go to is
// an error, not a success.
TEST_F(WorkedOrder, AnOrderDeletedWhileItsPositionsArePricedIsAnError)
{
    exec("create trigger order_gone for orderdetail after update as begin "
         "delete from orders where code_order = old.code_order; end");
    ASSERT_TRUE(frmMain->IBTransaction.commit());
    TfrmOrderDetail* e = openOrder(order_);
    boxes_.answer(IDYES).answer(IDOK);
    e->Button1->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_THAT(utf8(boxes_.shown()[1].text), StartsWith("Запись не найдена"));
    EXPECT_EQ(count("select * from orders"), 0);
}

} // namespace
