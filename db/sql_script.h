#pragma once
// Splits an SQL script into its statements, as isql reads it: statements end
// with the terminator (";" at first) outside literals, quoted identifiers and
// comments, and "SET TERM x ;" changes the terminator (for procedure and
// trigger bodies). Empty statements are dropped; SET TERM lines are not
// statements.

#include <string>
#include <string_view>
#include <vector>

namespace db {

std::vector<std::string> splitScript(std::string_view script);

} // namespace db
