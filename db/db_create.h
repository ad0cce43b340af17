#pragma once
// Creation of a new database file: SQL dialect 3, default character set
// WIN1251, then the statements of the given scripts (code page 1251 text,
// split as isql splits them), each committed on its own.

#include <string>
#include <vector>

namespace db {

// Throws db::Error, with the failing statement's text appended to Firebird's
// message, when the file cannot be created or a statement fails; a file left
// half-made is removed.
void createDatabase(const std::string& path, const std::vector<std::string>& scripts);

} // namespace db
