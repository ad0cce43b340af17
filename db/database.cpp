#include "db/database.h"

#include "db/db_link.h"
#include "db/firebird_env.h"

#include <cstdlib>

using namespace Firebird;

namespace db {
namespace detail {

IMaster* master()
{
    static IMaster* const m = [] {
        try {
            fbenv::prepare();
        } catch (const std::runtime_error& e) {
            throw Error(e.what());
        }
        return fb_get_master_interface();
    }();
    return m;
}

std::string formatStatus(IStatus* status)
{
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    return buffer;
}

void check(Status& status)
{
    if (status.failed())
        throw Error(formatStatus(&status));
}

IProvider* provider()
{
    static IProvider* const p = master()->getDispatcher();
    return p;
}

Xpb::Xpb(Status& status, unsigned kind) : xpb_(master()->getUtilInterface()->getXpbBuilder(&status, kind, nullptr, 0))
{
    check(status);
}

void fillConnectionParameters(Status& status, IXpbBuilder* dpb)
{
    const char* user = std::getenv("ISC_USER");
    const char* password = std::getenv("ISC_PASSWORD");
    dpb->insertString(&status, isc_dpb_user_name, user && *user ? user : "SYSDBA");
    if (password && *password)
        dpb->insertString(&status, isc_dpb_password, password);
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1251");
    dpb->insertTag(&status, isc_dpb_utf8_filename);
    check(status);
}

Link::~Link()
{
    close();
}

void Link::connect()
{
    if (attachment)
        return;
    if (ended)
        throw Error("the database connection has been closed");
    Status status;
    Xpb dpb(status, IXpbBuilder::DPB);
    fillConnectionParameters(status, dpb.get());
    IAttachment* a = provider()->attachDatabase(&status, fileName.c_str(), dpb->getBufferLength(&status),
                                                dpb->getBuffer(&status));
    check(status);
    attachment = a;
    ++generation;
}

ITransaction* Link::active()
{
    if (transaction)
        return transaction;
    connect();
    Status status;
    Xpb tpb(status, IXpbBuilder::TPB);
    tpb->insertTag(&status, isc_tpb_concurrency);
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertTag(&status, isc_tpb_write);
    check(status);
    ITransaction* t = attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    check(status);
    transaction = t;
    return transaction;
}

bool Link::commit(std::string& error)
{
    closeCursors();
    if (!transaction)
        return true;
    ITransaction* t = transaction;
    transaction = nullptr;
    Status status;
    t->commit(&status);   // releases the interface when it succeeds
    if (!status.failed())
        return true;
    error = formatStatus(&status);
    status.init();
    t->rollback(&status);
    if (status.failed())
        t->release();
    return false;
}

void Link::close()
{
    std::string ignored;
    commit(ignored);
    if (!attachment)
        return;
    IAttachment* a = attachment;
    attachment = nullptr;
    Status status;
    a->detach(&status);   // releases the interface when it succeeds
    if (status.failed())
        a->release();
}

} // namespace detail

Database::Database() : link_(std::make_shared<detail::Link>()) {}

Database::~Database()
{
    link_->close();
    link_->ended = true;
}

void Database::setFileName(const std::string& path)
{
    link_->fileName = path;
}

const std::string& Database::fileName() const
{
    return link_->fileName;
}

bool Database::connect()
{
    try {
        link_->connect();
        link_->lastError.clear();
        return true;
    } catch (const Error& e) {
        link_->lastError = e.what();
        return false;
    }
}

bool Database::connected() const
{
    return link_->attachment != nullptr;
}

const std::string& Database::lastError() const
{
    return link_->lastError;
}

Transaction::Transaction(Database& database) : link_(database.link_) {}

Transaction::~Transaction()
{
    std::string ignored;
    link_->commit(ignored);
}

bool Transaction::active() const
{
    return link_->transaction != nullptr;
}

bool Transaction::commit()
{
    lastError_.clear();
    return link_->commit(lastError_);
}

const std::string& Transaction::lastError() const
{
    return lastError_;
}

} // namespace db
