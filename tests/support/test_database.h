#pragma once
// A fresh database for one test: a copy of a template database (made from
// install/db/schema.sql, and with Demo from install/db/demo_data.sql too, once
// per build) in the test's scratch folder (support/scratch_folder.h: the
// process's one folder, emptied when the test ends, or a second folder of
// its own for a TestDatabase made while another lives), with a connection
// and transaction on it.

#include "db/database.h"
#include "support/scratch_folder.h"

#include <memory>
#include <string>

class TestDatabase {
public:
    enum class Template { Empty, Demo };

    explicit TestDatabase(Template from = Template::Empty);
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& folder() const { return folder_.path(); }   // the test's scratch folder
    const std::string& path() const { return path_; }              // the database file in it

    db::Database& database() { return *database_; }
    db::Transaction& transaction() { return *transaction_; }

    // A further copy of the test's template in its folder; returns its path.
    std::string copyTemplate(const std::string& name) const;

private:
    const char* template_;
    ScratchFolder folder_;
    std::string path_;
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<db::Transaction> transaction_;
};
