#pragma once
// Sort clauses of the grids that sort by a clicked column title. A clause is
// stored as " order by " followed by a column name; the file cannot change
// what a query does beyond choosing one of the columns the grid offers.

#include <span>
#include <string>
#include <string_view>

// The clause that sorts by `column`: " order by " + column.
std::string sortClause(std::string_view column);

// The clause a query may append for a stored text: the one built from the
// offered column whose clause equals the stored text, both trimmed of blanks
// (the settings file trims what it reads); empty for any other text.
std::string acceptedSortClause(std::string_view stored, std::span<const std::string_view> columns);
