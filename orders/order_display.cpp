/*
 * Turns an order row's stored values into the register's texts and colour: the number padded to
 * six digits, the status and credit texts, and a colour chosen from the status and the completion
 * date against today.
 */
#include "orders/order_display.h"

#include "shell/text_boundary.h"

#include <cstdlib>

std::string OrderNumberText(int32_t code)
{
    // "%.6d": at least six digits after the sign
    const std::string digits = std::to_string(std::abs(static_cast<int64_t>(code)));
    std::string text = code < 0 ? "-" : "";
    // The padding goes after the sign: -7 gives "-000007", and 1234567 gets no zeros.
    text.append(digits.size() < 6 ? 6 - digits.size() : 0, '0');
    text.append(digits);
    return text;
}

std::string OrderNumberText(const db::Value& code)
{
    return code.isNull() ? std::string() : OrderNumberText(code.asInt());
}

std::string OrderStatusText(const db::Value& status)
{
    const int64_t value = status.asInt64();
    if (value < 0 || value >= static_cast<int64_t>(kOrderStatusNames.size())) {
        return {};
    }
    return ru(kOrderStatusNames[static_cast<std::size_t>(value)]);
}

std::string CreditText(const db::Value& isCredit)
{
    return isCredit.asInt64() == 1 ? ru("Кредит") : std::string();
}

TOrderColour OrderColour(const db::Value& status, const db::Value& dateComplite, const TDateRec& today)
{
    if (status.asInt64() == kStatusCompleted) {
        return TOrderColour::Normal;
    }
    // Both dates become day numbers, so a date equal to today is not overdue.
    if (!dateComplite.isNull() && DateRecToDays(dateComplite.asDate()) < DateRecToDays(today)) {
        return TOrderColour::Overdue;
    }
    return TOrderColour::Waiting;
}
