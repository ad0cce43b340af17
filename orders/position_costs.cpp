#include "orders/position_costs.h"

#include "forms/row_check.h"

#include <stdexcept>

namespace {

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

TPositionCosts::TPositionCosts(db::Database& database, db::Transaction& transaction) : costs_(database, transaction) {}

// Both sums in one statement and without grouping (grouped by p.code_pos,
// Firebird walks the code_pos index in key order instead of reading the
// position's rows by it): half the time of the two grouped statements.
TCosts TPositionCosts::Costs(int32_t codePos)
{
    costs_.setSql({"select sum(iif(m.prizsm=1, (p.qty+p.qty*m.norma/100)*m.price_m, null)) as summa_sm,",
                   "sum(iif(m.prizsm=0, (p.qty+p.qty*m.norma/100)*m.price_m, null)) as summa_pos",
                   "from positions p, materials m where p.code_material+0=m.code_material and p.code_pos=:pcode_pos"});
    costs_.param("pcode_pos").setInt(codePos);
    costs_.open();
    const TCosts costs{costs_.field("summa_sm").asCurrency(), costs_.field("summa_pos").asCurrency()};   // NULL reads as 0
    costs_.close();
    return costs;
}
