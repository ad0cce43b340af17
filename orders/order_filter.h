#pragma once
// The orders filter: the ten keys of the settings section "Фильтр заказов"
// and the SQL condition the orders register appends to its list for them.
//
// The filter lives only in the settings file: one filter for every open
// register, applied at each register's next refresh. The condition splices
// only texts the program makes itself: dates as day.month.year digits (which
// Firebird reads as dates), a status as a decimal number, and one of three
// fixed payment conditions.

#include <QDate>

#include <cstdint>
#include <string>

class TIniFile;

// Payment states (`TPaymentState`).
enum TPaymentState { psNotPaid = 0, psPartlyPaid = 1, psFullyPaid = 2 };

struct TOrderFilter {
    bool ByOrderDate = false;
    bool ByCompletionDate = false;
    bool ByStatus = false;
    bool ByPayment = false;
    QDate OrderDateFrom;
    QDate OrderDateTo;
    QDate CompletionDateFrom;
    QDate CompletionDateTo;
    int32_t StatusValue = 0;    // `TOrderStatus`
    int32_t PaymentValue = 0;   // `TPaymentState`

    // The section's keys; a missing or unreadable key gives its default
    // (switches off, dates `today`, values 0).
    static TOrderFilter Read(const TIniFile& settings, const QDate& today);
    // Writes all ten keys, in the order switches, dates, values.
    void Write(TIniFile& settings) const;

    // Any of the four switches is on.
    bool Any() const { return ByOrderDate || ByCompletionDate || ByStatus || ByPayment; }

    // The condition, empty when every switch is off: " and (date_order
    // between '01.12.2026' and '31.12.2026')", " and (date_complite between
    // ...)", " and  status_order=1", and for payments 0, 1, 2 " and
    // summa_opl=0", " and summa_opl>0 and summa_opl<summa_order", " and
    // summa_opl=summa_order" (other payment values add nothing). Bounds are
    // inclusive.
    std::string Condition() const;
};
