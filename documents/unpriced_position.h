#pragma once
// A position that a document cannot be made of because a value it needs was
// never stored: a position added and never priced with "Ok" has no sums,
// area or choices, and its sizes may have no values. The command then ends
// before it makes any file, with a message that names the position (its
// number in the order and its product, with the serial number the order
// editor shows) and says what to do, in place of the name of a database
// column.

#include "documents/statement_pool.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace docs {

// "Позиция 2 заказа («Окно…», сер. ном 17) не рассчитана: откройте позицию и
// нажмите «Ok»." (CP1251). `product` is the product's name (CP1251).
class UnpricedPositionError : public std::runtime_error {
public:
    UnpricedPositionError(int64_t number, const std::string& product, int32_t codePos);
};

// Raises UnpricedPositionError for the position `codePos` of product
// `product` (its text, NULL giving the empty one); its number in the order is
// its place among the order's positions by code, the order they were added in.
[[noreturn]] void refuseUnpriced(StatementPool& pool, int32_t codePos, const db::Value& product);

// Raises UnpricedPositionError for the first position of the order
// `orderCode`, by code, that has no sum or no quantity (never priced);
// returns when every position has both.
void requirePriced(StatementPool& pool, int32_t orderCode);

} // namespace docs
