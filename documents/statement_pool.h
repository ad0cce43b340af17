#pragma once
// The statements of the document commands, each on a query of its own that
// keeps it prepared from one run of a command to the next (the same text
// again only forgets the parameters' values and the rows). A window's pool
// lives as long as the window whose commands use it.

#include "db/query.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QObject;

namespace docs {

class StatementPool {
public:
    StatementPool(db::Database& database, db::Transaction& transaction)
        : database_(database), transaction_(transaction)
    {
    }

    // The query of this statement, closed and with its parameters unset.
    db::Query& query(std::string_view sql);
    db::Query& query(std::initializer_list<std::string_view> lines);

private:
    db::Database& database_;
    db::Transaction& transaction_;
    std::map<std::string, std::unique_ptr<db::Query>, std::less<>> queries_;
};

// The pool of a window on the program's connection, made with its first use.
StatementPool& statementsOf(QObject& window);

} // namespace docs
