#pragma once
// A statement on the program's connection and transaction (the windows'
// `IBQuery` objects).
//
// Parameters are named ":name" in the SQL text and matched without regard to
// letter case; every one must be given a value before the statement runs,
// and naming a parameter the statement does not have is an error. Values
// travel as typed parameters, never spliced into the text.
//
// open() runs a select and fetches its rows into the query's row set, either
// every row at once or, for a list a grid shows, on demand: the first batch
// at once and further batches as fetch() asks for them, the database cursor
// staying open meanwhile. An open cursor is closed when its last row has
// come, by close() and a new statement, and before the transaction ends, so
// that the run's final commit never meets one. A statement with RETURNING
// gives its one row of output values through exec() or open() alike, and
// exec() tells how many rows a change touched.
//
// The prepared statement is kept while the text stays the same: setting the
// same text again only forgets the parameters' values and the rows.
// Every run joins the one transaction, starting it when none is active, and
// connects first when the connection is down. Failures throw db::Error.

#include "db/database.h"
#include "db/db_value.h"
#include "db/row_set.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Firebird {
class IResultSet;
class IStatement;
}

namespace db {

class Param {
public:
    void setNull() { set(Value()); }
    void setInt(std::int64_t v) { set(Value::integer(v)); }
    void setDecimal(std::int64_t v, int scale) { set(Value::decimal(v, scale)); }
    void setCents(std::int64_t hundredths) { set(Value::decimal(hundredths, 2)); }
    void setCurrency(Currency c) { set(Value::currency(c)); }
    void setDouble(double v) { set(Value::real(v)); }
    void setDate(const TDateRec& d) { set(Value::date(d)); }
    void setText(std::string v) { set(Value::text(std::move(v))); }
    void set(Value v)
    {
        value_ = std::move(v);
        bound_ = true;
    }

    const Value& value() const { return value_; }
    bool bound() const { return bound_; }

private:
    Value value_;
    bool bound_ = false;
};

class Query {
public:
    // How open() fetches: every row, or a first batch and then on demand.
    enum class Fetch { All, OnDemand };
    // The rows a batch fetched on demand holds.
    static constexpr std::size_t kBatch = 256;

    Query(Database& database, Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The statement text (code page 1251). Closes the query and forgets the
    // parameters' values; the same text again keeps its prepared statement.
    // The lines form are joined with line breaks.
    void setSql(std::string_view sql);
    void setSql(std::initializer_list<std::string_view> lines);
    const std::string& sql() const { return sql_; }

    // The parameter of that name; throws db::Error when the statement has none.
    Param& param(std::string_view name);

    // Runs a statement that returns rows (a select, or a change with
    // RETURNING) and fetches them: all of them, or on demand the first batch
    // of kBatch rows. The current row is the first.
    void open(Fetch fetch = Fetch::All);
    // Runs a statement for its effect (insert, update, delete, ...). With
    // RETURNING its output values become the query's one row; an update or
    // delete with RETURNING that touches no row gives no row.
    void exec();
    // Firebird's plan of the statement (prepared first when needed), as
    // isql's SET PLAN shows it.
    std::string plan();
    // The rows the last exec() inserted, updated or deleted.
    std::uint64_t rowsAffected() const { return affected_; }
    // Forgets the rows and closes the database cursor.
    void close();
    bool isOpen() const { return open_; }

    // Fetches up to `count` further rows of a list opened on demand and
    // appends them to rows(); the number fetched (0 at the end).
    std::size_t fetch(std::size_t count);
    // Every row of the result has been fetched (always after Fetch::All).
    bool atEnd() const { return cursor_ == nullptr; }

    // The rows fetched so far.
    const RowSet& rows() const { return rows_; }
    bool isEmpty() const { return rows_.rowCount() == 0; }
    std::size_t rowCount() const { return rows_.rowCount(); }

    // Cursor over the rows. next() from the last fetched row fetches the
    // next batch first, so that eof() means that no row is left.
    bool eof() const { return row_ >= rows_.rowCount(); }
    void first() { row_ = 0; }
    void next();
    std::size_t recNo() const { return row_; }
    // Moves to a fetched row (past the last fetched row: eof).
    void moveTo(std::size_t row);
    // The field of the current row; NULL when there is no current row.
    // Throws db::Error when the query has no such column.
    const Value& field(std::string_view name) const;

private:
    struct Prepared;
    Prepared& prepare();
    void run(bool wantRows, Fetch fetch);
    std::size_t fetchRows(std::size_t count);   // fetch() inside the connection watch
    void appendRow(const unsigned char* message);
    void closeCursor();

    std::shared_ptr<detail::Link> link_;
    std::string sql_;
    std::vector<std::string> names_;   // upper-cased parameter names
    std::vector<std::size_t> slots_;   // parameter of each placeholder
    std::string parsedText_;
    std::vector<Param> params_;
    std::unique_ptr<Prepared> prepared_;
    RowSet rows_;
    std::size_t row_ = 0;
    bool open_ = false;
    std::uint64_t affected_ = 0;
    Firebird::IResultSet* cursor_ = nullptr;   // open while a list is fetched on demand
    std::vector<unsigned char> message_;       // the cursor's output message
};

} // namespace db
