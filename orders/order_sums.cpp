/*
 * Recalculates an order's money in the database. Each position's sums are computed from its costs,
 * its quantity and the order's two coefficients, and the order total is then set to the sum of the
 * positions. When asked, the mounting total is added and the credit adjustment applied. All the
 * queries share one database and transaction, and each later step reads what an earlier one
 * stored. StoredSum reads the final sum back.
 */
#include "orders/order_sums.h"

#include "forms/row_check.h"
#include "orders/money_rules.h"


TOrderSums::TOrderSums(db::Database& database, db::Transaction& transaction)
    : order_(database, transaction), details_(database, transaction), position_(database, transaction),
      total_(database, transaction), orderSum_(database, transaction), mont_(database, transaction),
      stored_(database, transaction), costs_(database, transaction)
{
}

void TOrderSums::Recalculate(int32_t codeOrder, bool countMont, bool countCredit)
{
    order_.setSql("select * from orders where code_order=:pcode_order");
    order_.param("pcode_order").setInt(codeOrder);
    // The two coefficients are taken once and used for every position.
    const auto [K1, K2] = StoredCoefficients(order_);

    details_.setSql("select * from orderdetail where code_order=:pcode_order");
    details_.param("pcode_order").setInt(codeOrder);
    details_.open();
    for (; !details_.eof(); details_.next()) {
        const int32_t codePos = details_.field("code_pos").asInt();
        const db::Value& qty = details_.field("qty");
        const auto [SM, POS] = costs_.Costs(codePos);
        position_.setSql("update orderdetail set summa_sm=:psumma_sm, summa_pos=:psumma_pos where code_pos=:pcode_pos");
        // A NULL quantity gives NULL sums, which the SQL sum() below skips.
        if (qty.isNull()) {
            position_.param("psumma_sm").setNull();
            position_.param("psumma_pos").setNull();
        } else {
            const TPositionSums sums = RecalcPositionSums(qty.asInt64(), SM, POS, K1, K2);
            position_.param("psumma_sm").setCents(sums.Sm.toCents());
            position_.param("psumma_pos").setCents(sums.Pos.toCents());
        }
        position_.param("pcode_pos").setInt(codePos);
        position_.exec();
    }
    details_.close();

    total_.setSql("select sum(summa_pos) as summa_order from orderdetail where code_order=:pcode_order group by code_order");
    total_.param("pcode_order").setInt(codeOrder);
    total_.open();
    // With no positions there is no group row. The total is then a zero Currency, and the order's
    // sum is set to 0.
    const Currency positions = total_.isEmpty() ? Currency() : total_.field("summa_order").asCurrency();
    total_.close();
    storeSum(codeOrder, positions);

    if (countMont) {
        // total_mont is added in SQL to the sum that storeSum has just written.
        mont_.setSql("update orders set summa_order=summa_order+total_mont where code_order=:pcode_order");
        mont_.param("pcode_order").setInt(codeOrder);
        mont_.exec();
    }
    if (countCredit) {
        // The order is read again after the mounting step, so the credit applies to the sum that
        // includes mounting.
        order_.setSql("select * from orders where code_order=:pcode_order");
        order_.param("pcode_order").setInt(codeOrder);
        order_.open();
        Currency S = order_.field("summa_order").asCurrency();   // NULL reads as 0
        const db::Value credit = order_.field("credit");
        order_.close();
        // A NULL credit leaves S as read, and S is still stored.
        if (!credit.isNull()) {
            S = WithCredit(S, credit.asCurrency());
        }
        storeSum(codeOrder, S);
    }
}

void TOrderSums::storeSum(int32_t codeOrder, Currency sum)
{
    orderSum_.setSql("update orders set summa_order=:psumma_order where code_order=:pcode_order");
    orderSum_.param("psumma_order").setCents(sum.toCents());
    orderSum_.param("pcode_order").setInt(codeOrder);
    orderSum_.exec();
    requireRowUpdated(orderSum_);
}

db::Value TOrderSums::StoredSum(int32_t codeOrder)
{
    stored_.setSql("select summa_order from orders where code_order=:pcode_order");
    stored_.param("pcode_order").setInt(codeOrder);
    stored_.open();
    // The value is taken into a local before close, so the result does not depend on the query's
    // current row.
    db::Value sum = stored_.field("summa_order");
    stored_.close();
    return sum;
}
