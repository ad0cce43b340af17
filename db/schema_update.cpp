#include "db/schema_update.h"

#include "db/db_link.h"

using namespace Firebird;

namespace db {
namespace {

// Each index added to the schema since databases were first made with it:
// made when rdb$indices has no index of its name. Only program texts.
const char* const kAddedIndexes[] = {
    "EXECUTE BLOCK AS BEGIN\n"
    "  IF (NOT EXISTS (SELECT 1 FROM rdb$indices WHERE rdb$index_name = 'ORDERS_COMPLETION')) THEN\n"
    "    EXECUTE STATEMENT 'CREATE INDEX orders_completion ON orders (date_complite)';\n"
    "END",
};

// Runs one statement in a transaction of its own that never waits for a
// lock, and commits it; false when anything failed (all is undone then).
bool runAlone(IAttachment* attachment, const char* sql)
{
    detail::Status status;
    detail::Xpb tpb(status, IXpbBuilder::TPB);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_nowait);
    tpb->insertTag(&status, isc_tpb_write);
    if (status.failed()) return false;
    ITransaction* transaction = attachment->startTransaction(&status, tpb->getBufferLength(&status),
                                                             tpb->getBuffer(&status));
    if (status.failed()) return false;
    attachment->execute(&status, transaction, 0, sql, 3, nullptr, nullptr, nullptr, nullptr);
    if (!status.failed()) {
        transaction->commit(&status);   // releases the interface when it succeeds
        if (!status.failed()) return true;
    }
    status.init();
    transaction->rollback(&status);
    if (status.failed()) transaction->release();
    return false;
}

} // namespace

void addMissingIndexes(Database& database)
{
    IAttachment* attachment = database.link_->attachment;
    if (!attachment) return;
    for (const char* sql : kAddedIndexes) {
        runAlone(attachment, sql);
    }
}

} // namespace db
