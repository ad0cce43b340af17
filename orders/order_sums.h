#pragma once
// "Пересчитать" of the order editor: every position of an order re-priced
// from the current catalogue prices and the order's stored coefficients,
// then the order sum rebuilt from the positions, with the order's stored
// installation total and its credit when the editor's boxes ask for them.
//
// - K1 and K2 are the stored order's (NULL is 1); each position's sums are
//   C(C(C(cost × qty) × K1) × K2) with cost SM for summa_sm and POS + SM for
//   summa_pos (orders/money_rules.h); a NULL quantity stores NULL sums.
// - The order sum is the sum of the positions' summa_pos (0 without any),
//   then, when asked, plus total_mont (added by the database), then, when
//   asked, plus its credit: P = C(S / 100), S + C(P × Credit); a NULL sum
//   reads as 0 and a NULL credit adds nothing.
// - An order that is gone (deleted in another window) stops the command with
//   the error that nothing was saved.
// The statements are prepared once per object and kept for every position.

#include "orders/position_costs.h"
#include "db/query.h"

#include <cstdint>

class TOrderSums {
public:
    TOrderSums(db::Database& database, db::Transaction& transaction);

    void Recalculate(int32_t codeOrder, bool countMont, bool countCredit);

    // The stored order sum (NULL when the order has none).
    db::Value StoredSum(int32_t codeOrder);

private:
    // The update of the order sum; an order that is gone is an error.
    void storeSum(int32_t codeOrder, Currency sum);

    db::Query order_;        // the order's row
    db::Query details_;      // its positions
    db::Query position_;     // a position's sums
    db::Query total_;        // the positions' total
    db::Query orderSum_;     // the order sum
    db::Query mont_;         // the installation added
    db::Query stored_;       // the sum shown
    TPositionCosts costs_;
};
