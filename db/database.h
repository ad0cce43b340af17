#pragma once
// The program's connection to its Firebird database file and its one
// transaction (the main window's `IBDatabase` and `IBTransaction`).
//
// One attachment and one transaction serve the whole run. The transaction
// starts with the first statement a query runs; every later statement joins
// it; it stays open while idle and ends when the program ends. While the
// connection is down, every statement first tries to connect again and, when
// that fails, throws db::Error with Firebird's own message.
//
// The connection uses SQL dialect 3 and character set WIN1251: texts travel
// as code page 1251 bytes both ways. The user name and password come from the
// environment, Firebird's ISC_USER and ISC_PASSWORD (the user name defaults to
// SYSDBA); the layer never shows, logs or writes them.

#include <memory>
#include <stdexcept>
#include <string>

namespace db {

// A failure of the database or of the layer; the message is Firebird's own
// text where Firebird reported the failure.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
struct Link;
}

class Database {
public:
    Database();
    ~Database();   // an active transaction gets its default action (commit), then the file is closed
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database file: a path of the file system, used by the next
    // connection that is made.
    void setFileName(const std::string& path);
    const std::string& fileName() const;

    // Opens the connection unless it is open. Returns false when that fails;
    // lastError() then holds Firebird's message.
    bool connect();
    bool connected() const;
    const std::string& lastError() const;

private:
    friend class Transaction;
    friend class Query;
    std::shared_ptr<detail::Link> link_;
};

class Transaction {
public:
    explicit Transaction(Database& database);
    // When still active: commit; when that fails, rollback. Call commit()
    // first to learn whether the run's changes were kept.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const;

    // Ends the transaction by commit. When the commit fails the transaction
    // is rolled back and the result is false; lastError() says why. Without
    // an active transaction there is nothing to do and the result is true.
    // A later statement starts a new transaction.
    bool commit();
    const std::string& lastError() const;

private:
    friend class Query;
    std::shared_ptr<detail::Link> link_;
    std::string lastError_;
};

} // namespace db
