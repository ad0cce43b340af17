#pragma once
// The material costs of a position, computed by the database over its rows
// of `positions` joined with the catalogue: the sum of
// (qty + qty × norma / 100) × price_m over the additional materials (SM,
// prizsm 1) and over the basic ones (POS, prizsm 0), both in one statement.
//
// The statement stays Firebird's, so that its exact decimal arithmetic gives
// the costs: qty × norma has four decimals, "/ 100" keeps four and cuts the
// rest, and the sum has six. Each sum is read exactly and taken to the four
// decimals of an amount, ties to the even one. A position without such rows
// (or a NULL sum) costs 0. The statement is prepared once and kept.

#include "db/currency.h"
#include "db/query.h"

#include <cstdint>

// The order's coefficients K1 (rate) and K2 (profitability), as doubles;
// NULL is 1.
struct TCoefficients {
    double K1 = 1.0;
    double K2 = 1.0;
};

// Opens `order` (a select of the order's row, its parameters bound) and reads
// its k1 and k2. An order that is not found (deleted in another window) is
// the error that nothing was saved.
TCoefficients StoredCoefficients(db::Query& order);

struct TCosts {
    Currency SM;    // additional materials
    Currency POS;   // basic materials
};

class TPositionCosts {
public:
    TPositionCosts(db::Database& database, db::Transaction& transaction);

    TCosts Costs(int32_t codePos);

private:
    db::Query costs_;
};
