#pragma once
// Inside of the database layer: the attachment and the transaction that
// Database, Transaction and every Query share. Not for use outside the layer.

#include "db/database.h"

#include <firebird/Interface.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <sys/types.h>

namespace db::detail {

// Firebird's master interface. The engine starts with the first call, so the
// set-up of the database comes first (fbenv::prepare in Link::connect and
// createDatabase).
Firebird::IMaster* master();

// A status for one series of calls, given back when it goes out of scope.
class Status : public Firebird::CheckStatusWrapper {
public:
    Status() : CheckStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    bool failed() const { return (getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
};

std::string formatStatus(Firebird::IStatus* status);
Firebird::IProvider* provider();

// Owns a parameter block. The connection's holds the password, so it is
// disposed of as soon as the call that needs it is done.
class Xpb {
public:
    Xpb(Status& status, unsigned kind);
    ~Xpb() { xpb_->dispose(); }
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    Firebird::IXpbBuilder* operator->() const { return xpb_; }
    Firebird::IXpbBuilder* get() const { return xpb_; }

private:
    Firebird::IXpbBuilder* xpb_;
};

// User name and password from ISC_USER and ISC_PASSWORD, character set
// WIN1251, file name in UTF-8.
void fillConnectionParameters(Status& status, Firebird::IXpbBuilder* dpb);
// The Error of a failed status: its failure, the user's message and
// Firebird's own text (db/firebird_errors.h).
Error statusError(Firebird::IStatus* status);
// Throws statusError(status) when `status` holds an error.
void check(Status& status);

// The device and inode of the file `path` names; nothing when there is none.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const std::string& path);

struct Link {
    std::string fileName;
    std::string lastError;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
    bool ended = false;             // the Database is gone: no further connection
    std::uint64_t generation = 0;   // counts the attachments made; statements prepared on an older one are stale
    // The cursors open on the transaction (lists fetched on demand), each with
    // what closes it; commit() closes them first.
    std::map<const void*, std::function<void()>> cursors;
    std::chrono::system_clock::time_point started;   // when the transaction started
    bool changed = false;           // the transaction ran a statement that may have changed data
    std::optional<std::pair<dev_t, ino_t>> opened;   // the identity of the file attached
    std::string lockFolder;         // the engine's lock folder for the file (db/firebird_env.h)
    std::chrono::steady_clock::time_point checkedAt;   // when that identity was last found at the path

    ~Link();

    void closeCursors()
    {
        while (!cursors.empty()) {
            auto node = cursors.extract(cursors.begin());
            node.mapped()();
        }
    }

    void connect();                          // throws db::Error; no-op when connected
    // Before a statement that may change data: when the file attached is no
    // longer at its path (removed, or another file put in its place), or a
    // process that does not coordinate with this one has opened it
    // (db/lock_holders.h), drops the connection, so that nothing more is
    // written through it and the next statement connects again, and throws an
    // Error (Failure::ConnectionLost) that says why and what the run lost. A
    // statement within kFileCheckInterval of the last check is not checked
    // again: a command's burst of statements costs one look.
    void checkFile();
    Firebird::ITransaction* active();        // connects and starts the transaction when needed; throws db::Error
    bool commit(std::string& error);         // closes the open cursors first; true when nothing was active
    void close();                            // default action for the transaction, then detach

    // Runs a statement's work. When the work finds the connection broken,
    // the dead attachment and transaction are dropped, so that the next
    // statement connects again, and the Error thrown says what the run lost.
    template <typename Work>
    void watch(Work&& work)
    {
        try {
            work();
        } catch (const Error& e) {
            if (e.failure() != Failure::ConnectionLost || attachment == nullptr) throw;
            throw lost(e);
        }
    }

private:
    Error lost(const Error& e);   // drops the connection; the Error telling what was lost
    Error gone();                 // the same for a file no longer at its path
    // Nothing when the file attached is at its path (looked at only when
    // `lookAtFile`) and no foreign process holds it; otherwise drops the
    // connection and gives the Error that says why.
    std::optional<Error> unsafe(bool lookAtFile);
    bool fileInPlace() const;
    std::string unsaved() const;  // what a connection dropped now loses
    void drop();                  // lets go of a broken attachment and its transaction
    void detach();                // lets go of the attachment
    // Makes the engine's set-up folders again when they were removed under
    // the run: the engine makes files there as it starts a transaction or
    // lets go of an attachment, and fails, or ends the process, when it
    // cannot. Copies of the program that open the file later still refuse
    // it while this one works with the removed lock files (db/lock_holders.h).
    void keepSetUp();
};

} // namespace db::detail
