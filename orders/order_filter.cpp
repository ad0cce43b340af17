/*
 * Moves the orders filter between the settings file and the struct, and builds the SQL condition
 * text from it. Read and Write use the same section and keys, so a filter that is written and then
 * read back keeps every field. Condition turns only the switched-on parts into clauses. Each
 * clause begins with " and ", so the clauses can follow an existing where condition in any number
 * and in any order.
 */
#include "orders/order_filter.h"

#include "shell/calendar.h"
#include "shell/ini_file.h"
#include "shell/settings_names.h"
#include "text/russian_format.h"

TOrderFilter TOrderFilter::Read(const TIniFile& settings, const QDate& today)
{
    namespace key = ini::orderFilter;
    TOrderFilter f;
    f.ByOrderDate = settings.ReadBool(key::section, key::byOrderDate, false);
    f.ByCompletionDate = settings.ReadBool(key::section, key::byCompletionDate, false);
    f.ByStatus = settings.ReadBool(key::section, key::byStatus, false);
    f.ByPayment = settings.ReadBool(key::section, key::byPayment, false);
    // Each missing date falls back to today, so an unset range covers only the current day.
    f.OrderDateFrom = settings.ReadDate(key::section, key::orderDateFrom, today);
    f.OrderDateTo = settings.ReadDate(key::section, key::orderDateTo, today);
    f.CompletionDateFrom = settings.ReadDate(key::section, key::completionDateFrom, today);
    f.CompletionDateTo = settings.ReadDate(key::section, key::completionDateTo, today);
    f.StatusValue = settings.ReadInteger(key::section, key::statusValue, 0);
    f.PaymentValue = settings.ReadInteger(key::section, key::paymentValue, 0);
    return f;
}

void TOrderFilter::Write(TIniFile& settings) const
{
    namespace key = ini::orderFilter;
    settings.WriteBool(key::section, key::byOrderDate, ByOrderDate);
    settings.WriteBool(key::section, key::byCompletionDate, ByCompletionDate);
    settings.WriteBool(key::section, key::byStatus, ByStatus);
    settings.WriteBool(key::section, key::byPayment, ByPayment);
    settings.WriteDate(key::section, key::orderDateFrom, OrderDateFrom);
    settings.WriteDate(key::section, key::orderDateTo, OrderDateTo);
    settings.WriteDate(key::section, key::completionDateFrom, CompletionDateFrom);
    settings.WriteDate(key::section, key::completionDateTo, CompletionDateTo);
    settings.WriteInteger(key::section, key::statusValue, StatusValue);
    settings.WriteInteger(key::section, key::paymentValue, PaymentValue);
}

namespace {

// Gives an inclusive range clause. Both dates go through dateRecOf and formatDate and are quoted
// as day.month.year text, and the column name is spliced in as given.
std::string between(const char* column, const QDate& from, const QDate& to)
{
    return std::string(" and (") + column + " between '" + rusfmt::formatDate(dateRecOf(from)) + "' and '"
        + rusfmt::formatDate(dateRecOf(to)) + "')";
}

} // namespace

std::string TOrderFilter::Condition() const
{
    std::string condition;
    if (ByOrderDate) {
        condition += between("date_order", OrderDateFrom, OrderDateTo);
    }
    if (ByCompletionDate) {
        condition += between("date_complite", CompletionDateFrom, CompletionDateTo);
    }
    if (ByStatus) {
        // The status is spliced as the number formatInt gives, and only the status switch decides
        // whether it is added.
        condition += " and  status_order=" + rusfmt::formatInt(StatusValue);
    }
    if (ByPayment) {
        // The payment value picks one of three fixed comparisons between the paid sum and the
        // order sum. Any other value, such as the -1 that a payment group with nothing checked
        // gives, adds no clause even though ByPayment is on.
        switch (PaymentValue) {
        case psNotPaid: condition += " and summa_opl=0"; break;
        case psPartlyPaid: condition += " and summa_opl>0 and summa_opl<summa_order"; break;
        case psFullyPaid: condition += " and summa_opl=summa_order"; break;
        default: break;
        }
    }
    return condition;
}
