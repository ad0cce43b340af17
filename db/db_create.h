#pragma once
// Creation of a new database file: SQL dialect 3, default character set
// WIN1251, then the statements of the given scripts (code page 1251 text,
// split as isql splits them), each committed on its own.

#include <string>
#include <vector>

namespace db {

// Where the new database goes.
enum class DatabaseFile {
    New,        // a file made here; there must be none at the path
    Reserved,   // an empty file the caller made for it (a files::Replacement), written over
};

// Throws db::Error, with the failing statement's text appended to Firebird's
// message, when the file cannot be created or a statement fails; a file left
// half-made is removed.
void createDatabase(const std::string& path, const std::vector<std::string>& scripts,
                    DatabaseFile file = DatabaseFile::New);

} // namespace db
