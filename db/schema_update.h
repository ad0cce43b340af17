#pragma once
// Indexes that the schema (install/db/schema.sql) gained after databases
// were made with it, added to such a database when the program opens it.
//
// Each missing index is created in a transaction of its own on the
// connection and committed at once, apart from the run's transaction, which
// this neither starts nor touches. Nothing waits for another copy of the
// program: when an index cannot be made now (another copy has the table in
// use, the file is read-only, the disk is full, ...), the program works
// without it as before (only the statements that use it take longer), and
// the next start tries again. Two copies that start together may both try;
// one makes the index and the other finds it or gives up.

namespace db {

class Database;

// For an open connection (otherwise nothing happens). Never throws.
void addMissingIndexes(Database& database);

} // namespace db
