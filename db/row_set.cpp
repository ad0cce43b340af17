#include "db/row_set.h"

#include "db/database.h"
#include "db/sql_params.h"

#include <stdexcept>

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

const Value& RowSet::at(std::size_t row, std::size_t column) const
{
    if (column >= columns_.size() || row >= rowCount())
        throw std::out_of_range("row set: no such cell");
    const std::size_t cell = row * columns_.size() + column;
    return blocks_[cell / kBlock][cell % kBlock];
}

void RowSet::append(Value v)
{
    if (cells_ % kBlock == 0) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlock);
    }
    blocks_.back().push_back(std::move(v));
    ++cells_;
}

std::size_t RowSet::column(std::string_view name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw Error("field '" + std::string(name) + "' not found");
    return static_cast<std::size_t>(i);
}

} // namespace db
