#pragma once
// The rows of an order that the document commands read: a statement opened
// with the order's code, which must find the order.

#include "documents/statement_pool.h"

#include <cstdint>
#include <string_view>

namespace docs {

// Opens `sql` with `param` := orderCode and fetches every row; no row raises
// "Заказ NNNNNN не найден" (the order was deleted meanwhile).
db::Query& openOrder(StatementPool& pool, std::string_view sql, std::string_view param, int32_t orderCode);

// The order with its client, as the contract and the invoice read it: NumDoc,
// code_client, code_order, date_order, date_complite, name_client, phones,
// summa_opl, summa_order, prim, AddrDest, Status_order.
db::Query& openOrderWithClient(StatementPool& pool, int32_t orderCode);

} // namespace docs
