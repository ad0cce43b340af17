#pragma once
// How an order row reads and looks in the orders register: the order number
// with at least six digits, the texts of the status and of the credit flag,
// and the row's colour by status and completion date.

#include "db/db_value.h"
#include "text/date_utils.h"

#include <array>
#include <string>

// The order statuses (`TOrderStatus`: 0 waiting, 1 in work, 2 completed),
// in UTF-8, as the register, the order editor and the filter list them.
inline constexpr std::array<const char*, 3> kOrderStatusNames = {"Ожидание", "В работе", "Завершен"};
inline constexpr int kStatusCompleted = 2;

// "%.6d" of the code (7 gives 000007, a longer code is shown whole); empty
// for NULL. CP1251, as every other text.
std::string OrderNumberText(const db::Value& code);
std::string OrderNumberText(int32_t code);

// The status name; an empty text for a value outside 0..2. A NULL status
// reads as 0.
std::string OrderStatusText(const db::Value& status);

// "Кредит" for 1, else empty.
std::string CreditText(const db::Value& isCredit);

enum class TOrderColour {
    Normal,    // completed
    Waiting,   // not completed: yellow
    Overdue,   // not completed and due before today: red
};

// An order due today is still waiting; one without a completion date is
// not overdue.
TOrderColour OrderColour(const db::Value& status, const db::Value& dateComplite, const TDateRec& today);
