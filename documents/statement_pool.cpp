/*
 * Keeps one db::Query per distinct SQL text for each window, keyed by that text. statementsOf
 * finds the window's PoolHolder child, or creates one, so repeated commands on the same window get
 * back the same query objects.
 */
#include "documents/statement_pool.h"

#include "shell/main_window.h"

#include <QObject>

namespace docs {
namespace {

// Holds a window's pool as one of its children, so that the pool goes with it.
class PoolHolder : public QObject {
public:
    explicit PoolHolder(QObject& window)
        : QObject(&window), pool(frmMain->IBDatabase, frmMain->IBTransaction)
    {
        setObjectName(QStringLiteral("documentStatements"));
    }
    StatementPool pool;
};

} // namespace

db::Query& StatementPool::query(std::string_view sql)
{
    // The std::less<> comparator lets a string_view be looked up without first building a string.
    auto found = queries_.find(sql);
    if (found == queries_.end()) {
        // A new query is bound to the pool's database and transaction, which it keeps for as long
        // as it lives.
        found = queries_.emplace(std::string(sql), std::make_unique<db::Query>(database_, transaction_)).first;
    }
    // setSql runs on every lookup, whether the query is new or found.
    found->second->setSql(sql);
    return *found->second;
}

db::Query& StatementPool::query(std::initializer_list<std::string_view> lines)
{
    std::string sql;
    // Lines are joined with '\n' and no trailing newline. {"a", "b"} becomes "a\nb", the same key
    // as that text passed as one string.
    for (const std::string_view line : lines) {
        if (!sql.empty()) sql += '\n';
        sql += line;
    }
    return query(sql);
}

StatementPool& statementsOf(QObject& window)
{
    // Only the window's direct children are searched, and the first PoolHolder found is used.
    for (QObject* child : window.children()) {
        if (auto* holder = dynamic_cast<PoolHolder*>(child)) return holder->pool;
    }
    // The holder is parented to the window, so Qt deletes it, and its pool, together with the
    // window. The connection is taken from frmMain at this first use.
    return (new PoolHolder(window))->pool;
}

} // namespace docs
