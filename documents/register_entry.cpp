/*
 * Decides whether a register document command goes on. A missing order code stops it silently, and
 * an order without positions is refused with a box before any document work starts.
 */
#include "documents/register_entry.h"

#include "orders/orders_register.h"
#include "shell/message_box.h"
#include "shell/text_boundary.h"

namespace docs {

std::optional<int32_t> orderForDocument(TfrmOrders& form)
{
    const db::Value& code = form.Field("code_order");
    if (code.isNull()) return std::nullopt;
    // The code is read again with asInt here, after the NULL test has passed.
    if (form.IsOrderEmpty(code.asInt())) {
        msgbox::windowBox(&form, ru("Заказ не содержит позиций"), ru("Ошибка"), MB_OK | MB_ICONHAND);
        return std::nullopt;
    }
    return code.asInt();
}

} // namespace docs
