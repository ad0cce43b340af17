#pragma once
// The default text of a database value, as grids and edit fields show it:
// NULL as the empty text, numbers in the Russian form without trailing zeros
// (1.50 as "1,5"), dates as day.month.year, texts as they are.

#include "db/db_value.h"

#include <string>

namespace db {

std::string defaultText(const Value& value);

} // namespace db
