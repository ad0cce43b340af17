#pragma once
// The rows a query fetched, all of them, with their column names.
// Columns are found by name without regard to letter case (ASCII); when two
// columns share a name the first one counts.

#include "db/db_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace db {

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(std::vector<std::string> columns);

    std::size_t columnCount() const { return columns_.size(); }
    const std::string& columnName(std::size_t column) const { return columns_.at(column); }
    // -1 when there is no such column.
    int columnIndex(std::string_view name) const;
    // Throws db::Error when there is no such column.
    std::size_t column(std::string_view name) const;

    std::size_t rowCount() const { return columns_.empty() ? 0 : cells_ / columns_.size(); }
    // Throws std::out_of_range outside the rows and columns.
    const Value& at(std::size_t row, std::size_t column) const;
    const Value& at(std::size_t row, std::string_view name) const { return at(row, column(name)); }

    // Appends one cell; a row is complete after columnCount() cells.
    void append(Value v);

private:
    std::vector<std::string> columns_;
    std::vector<std::string> keys_;   // the names upper-cased, for lookups
    // Cells in blocks of a fixed size: a large result grows without moving
    // what it holds, in few allocations.
    static constexpr std::size_t kBlock = 4096;
    std::vector<std::vector<Value>> blocks_;
    std::size_t cells_ = 0;
};

} // namespace db
