#include "documents/unpriced_position.h"

#include "documents/document_text.h"
#include "shell/text_boundary.h"

namespace docs {

UnpricedPositionError::UnpricedPositionError(int64_t number, const std::string& product, int32_t codePos)
    : std::runtime_error(ru("Позиция ") + std::to_string(number) + ru(" заказа («") + product + ru("», сер. ном ") +
                         std::to_string(codePos) + ru(") не рассчитана: откройте позицию и нажмите «Ok»."))
{
}

void refuseUnpriced(StatementPool& pool, int32_t codePos, const db::Value& product)
{
    db::Query& q = pool.query("select count(*) as n from orderdetail a, orderdetail b "
                              "where b.code_pos=:pcode_pos and a.code_order=b.code_order and a.code_pos<=b.code_pos");
    q.param("pcode_pos").setInt(codePos);
    q.open();
    throw UnpricedPositionError(q.field("n").asInt64(), db::defaultText(product), codePos);
}

} // namespace docs
