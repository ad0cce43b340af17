/*
 * Opens order statements from the pool with the order's code bound and turns an empty result into
 * an error naming the order, so a caller can read the first row without checking.
 * openOrderWithClient is one such statement, joining the order to its client row.
 */
#include "documents/order_rows.h"

#include "orders/order_display.h"
#include "shell/text_boundary.h"

#include <stdexcept>

namespace docs {

db::Query& openOrder(StatementPool& pool, std::string_view sql, std::string_view param, int32_t orderCode)
{
    db::Query& q = pool.query(sql);
    q.param(param).setInt(orderCode);
    q.open();
    if (q.isEmpty()) throw std::runtime_error(ru("Заказ ") + OrderNumberText(orderCode) + ru(" не найден"));
    // The reference points into the pool's statement, left open on its first row for the caller to
    // read.
    return q;
}

db::Query& openOrderWithClient(StatementPool& pool, int32_t orderCode)
{
    return openOrder(pool,
              "select o.NumDoc, c.code_client, o.code_order, o.date_order, o.date_complite, c.name_client, "
              "c.phones, o.summa_opl, o.summa_order, o.prim, o.AddrDest, o.Status_order\n"
              "from orders o, clients c\n"
              "where o.code_client=c.code_client and o.code_order=:pcode_order",
              "pcode_order", orderCode);
}

} // namespace docs
