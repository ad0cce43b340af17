#pragma once
// Dates at the boundary between the program's date records and Qt's dates,
// and today's date of the program's one clock (db/clock.h) as a QDate.

#include "text/date_utils.h"

#include <QDate>

// Today by the program's clock.
QDate Today();

QDate qdateOf(const TDateRec& date);
TDateRec dateRecOf(const QDate& date);
