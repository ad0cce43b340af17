#pragma once
// The entry test of the orders register's document commands: nothing
// happens on an empty list, and an order without positions is refused
// ("Заказ не содержит позиций", a box owned by the register).

#include <cstdint>
#include <optional>

class TfrmOrders;

namespace docs {

// The current order's code, or nullopt when the command ends here.
std::optional<int32_t> orderForDocument(TfrmOrders& form);

} // namespace docs
