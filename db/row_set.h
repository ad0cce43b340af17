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

    std::size_t rowCount() const { return rows_; }
    // Throws std::out_of_range outside the rows and columns.
    const Value& at(std::size_t row, std::size_t column) const
    {
        if (column >= columns_.size() || row >= rows_)
            noSuchCell();
        return blocks_[row >> blockShift_][(row & blockMask_) * columns_.size() + column];
    }
    const Value& at(std::size_t row, std::string_view name) const { return at(row, column(name)); }

    // Appends a row of columnCount() NULL cells for the caller to fill; they
    // stay where they are until the row set goes.
    Value* appendRow();

private:
    [[noreturn]] static void noSuchCell();

    std::vector<std::string> columns_;
    std::vector<std::string> keys_;   // the names upper-cased, for lookups
    // Rows in blocks of a fixed number, a power of two, of about kBlockCells
    // cells: a large result grows without moving what it holds, in few
    // allocations, and a row's cells lie side by side.
    static constexpr std::size_t kBlockCells = 4096;
    unsigned blockShift_ = 0;
    std::size_t blockMask_ = 0;
    std::vector<std::vector<Value>> blocks_;
    std::size_t rows_ = 0;
};

} // namespace db
