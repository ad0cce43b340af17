/*
 * Holds a result's column names and finds a column by name in any ASCII case. keys_ holds the
 * uppercased names in the same order as columns_, so an index found in one is valid in the other.
 */
#include "shell/row_set.h"

#include "shell/database.h"
#include "shell/sql_params.h"

namespace db {

RowSet::RowSet(std::vector<std::string> columns) : columns_(std::move(columns))
{
    for (const std::string& name : columns_)
        keys_.push_back(upperAscii(name));
}

int RowSet::columnIndex(std::string_view name) const
{
    const std::string wanted = upperAscii(name);
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == wanted)
            return static_cast<int>(i);
    return -1;
}

std::size_t RowSet::column(std::string_view name) const
{
    const int i = columnIndex(name);
    // Unlike columnIndex, which returns -1, an unknown name here throws Error.
    if (i < 0)
        throw Error("field '" + std::string(name) + "' not found");
    return static_cast<std::size_t>(i);
}

} // namespace db
