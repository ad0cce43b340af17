#pragma once
// A statement on the program's connection and transaction (the windows'
// `IBQuery` objects).
//
// Parameters are named ":name" in the SQL text and matched without regard to
// letter case; every one must be given a value before the statement runs,
// and naming a parameter the statement does not have is an error. Values
// travel as typed parameters, never spliced into the text. open() runs a
// select and fetches every row into the query's row set; a cursor walks it.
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
    Query(Database& database, Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The statement text (code page 1251). Closes the query and forgets the
    // parameters' values. The lines form are joined with line breaks.
    void setSql(std::string_view sql);
    void setSql(std::initializer_list<std::string_view> lines);
    const std::string& sql() const { return sql_; }

    // The parameter of that name; throws db::Error when the statement has none.
    Param& param(std::string_view name);

    // Runs a statement that returns rows and fetches them all; the cursor
    // stands on the first row.
    void open();
    // Runs a statement for its effect (insert, update, delete, ...).
    void exec();
    // Forgets the rows.
    void close();
    bool isOpen() const { return open_; }

    const RowSet& rows() const { return rows_; }
    bool isEmpty() const { return rows_.rowCount() == 0; }
    std::size_t rowCount() const { return rows_.rowCount(); }

    // Cursor over the rows.
    bool eof() const { return row_ >= rows_.rowCount(); }
    void first() { row_ = 0; }
    void next();
    std::size_t recNo() const { return row_; }
    void moveTo(std::size_t row);
    // The field of the current row; NULL when there is no current row.
    // Throws db::Error when the query has no such column.
    const Value& field(std::string_view name) const;

private:
    struct Prepared;
    Prepared& prepare();
    void run(bool fetch);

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
};

} // namespace db
