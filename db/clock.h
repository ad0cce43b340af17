#pragma once
// "Today" for the whole program: every window and document that needs the
// current date asks db::today(). By default it is the system's local date;
// a test installs a clock of its own, so that what depends on the date (the
// colours of overdue orders, the defaults of new orders and filters) can be
// checked on any day.

#include "text/date_utils.h"

namespace db {

class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateRec today() const = 0;
};

// The date of the installed clock, or the system's local date.
TDateRec today();

// Installs `clock` in place of the system's (nullptr restores it) and
// returns the one installed before. The clock must outlive its use.
const Clock* setClock(const Clock* clock);

} // namespace db
