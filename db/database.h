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
// A statement that finds the connection broken (the database was shut down
// under it, a server went away) throws an Error that says what the run lost:
// the transaction's changes since it started, or nothing when it had none.
// The dead connection is dropped, so the next statement connects again. A
// statement that may change data, and the commit of changes, first make sure
// that the file attached is still the one at its path, and a statement that
// may change data and every commit that no process that does not coordinate
// with this one (db/lock_holders.h) has opened the file since: a file removed
// or replaced under the run, or such a process, is treated the same way, so
// that nothing more is written through the connection, and the message says
// why.
//
// Before connecting, the layer makes the engine's set-up for the file ready
// (db/firebird_env.h) and refuses a file that a process of another lock
// set-up holds open (db/lock_holders.h).
//
// Two copies of the program may work on one file. A statement that needs a
// record another copy has changed waits at most kLockTimeoutSeconds for it
// and then fails (Failure::RecordInUse); a failed statement undoes only
// itself, the transaction and its earlier work stay.
//
// The connection uses SQL dialect 3 and character set WIN1251: texts travel
// as code page 1251 bytes both ways. The user name and password come from the
// environment, Firebird's ISC_USER and ISC_PASSWORD (the user name defaults to
// SYSDBA); the layer never shows, logs or writes them.

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace db {

// How long a statement waits for a record that another transaction holds.
inline constexpr int kLockTimeoutSeconds = 3;

// A statement that writes looks whether the database file is still at its
// path unless it looked within this time (a commit always looks): a look is
// a system call, and an OK runs a few dozen statements in a row.
inline constexpr std::chrono::milliseconds kFileCheckInterval{100};

// What a failure means for the user (db/firebird_errors.h).
enum class Failure {
    Other,            // any other failure, and every failure of the layer itself
    TextTooLong,      // a text longer than its column
    RecordInUse,      // a record that another copy of the program holds or has changed
    ConnectionLost,   // the connection broke off under a statement or a commit
    DiskFull,         // no space left for the database
    NoPermission,     // the database or the file system refuses the user
    Refused,          // one of the database's own rules (an exception it raises) refuses the change
};

// A failure of the database or of the layer. Where Firebird reported it, the
// message is a Russian sentence followed by Firebird's own text on the next
// line, or the Russian text of the database rule that refused the change.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& message, Failure failure, std::string firebirdText)
        : std::runtime_error(message), failure_(failure), firebirdText_(std::move(firebirdText))
    {
    }

    Failure failure() const { return failure_; }
    // Firebird's own text; empty for a failure of the layer.
    const std::string& firebirdText() const { return firebirdText_; }

private:
    Failure failure_ = Failure::Other;
    std::string firebirdText_;
};

namespace detail {
struct Link;
}

// Runs `routine` right after the first attempt of the process to connect to a
// database, or at once when that has happened. Firebird's client installs its
// own handlers of SIGINT and SIGTERM there, which shut every connection of the
// process down for good; a program that ends on these signals itself takes
// them back in `routine`.
void afterEngineStart(std::function<void()> routine);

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
    // lastError() then holds Firebird's message, or the layer's Russian one
    // when the engine's set-up refused the file.
    bool connect();
    bool connected() const;
    const std::string& lastError() const;

private:
    friend class Transaction;
    friend class Query;
    friend void addMissingIndexes(Database& database);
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
