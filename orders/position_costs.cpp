#include "orders/position_costs.h"

#include "forms/row_check.h"

#include <stdexcept>

namespace {

Currency cost(db::Query& q, const char* sql, const char* column, int32_t codePos)
{
    q.setSql(sql);
    q.param("pcode_pos").setInt(codePos);
    q.open();
    const Currency result = q.isEmpty() ? Currency() : q.field(column).asCurrency();   // NULL reads as 0
    q.close();
    return result;
}

double coefficient(const db::Value& value)
{
    return value.isNull() ? 1.0 : value.asDouble();
}

} // namespace

TCoefficients StoredCoefficients(db::Query& order)
{
    order.open();
    if (order.isEmpty()) {
        throw std::runtime_error(rowGoneText());
    }
    const TCoefficients coefficients{coefficient(order.field("k1")), coefficient(order.field("k2"))};
    order.close();
    return coefficients;
}

TPositionCosts::TPositionCosts(db::Database& database, db::Transaction& transaction)
    : sm_(database, transaction), pos_(database, transaction)
{
}

Currency TPositionCosts::SM(int32_t codePos)
{
    return cost(sm_,
                "select p.code_pos, sum((p.qty+p.qty*m.norma/100)*m.price_m) as summa_sm from positions p, materials m \n"
                "where p.code_material+0=m.code_material and p.code_pos=:pcode_pos and m.prizsm=1\n"
                "group by p.code_pos",
                "summa_sm", codePos);
}

Currency TPositionCosts::POS(int32_t codePos)
{
    return cost(pos_,
                "select p.code_pos, sum((p.qty+p.qty*m.norma/100)*m.price_m) as summa_pos from positions p, materials m \n"
                "where p.code_material+0=m.code_material and p.code_pos=:pcode_pos and m.prizsm=0\n"
                "group by p.code_pos",
                "summa_pos", codePos);
}
