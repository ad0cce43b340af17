/*
 * Copies the chosen template into a scratch folder and opens a database and a transaction on the
 * copy.
 */
#include "support/test_database.h"

#include <filesystem>

namespace fs = std::filesystem;

// template_ and folder_ are declared before path_, so both are ready when copyTemplate runs in
// path_'s initializer.
TestDatabase::TestDatabase(Template from)
    : template_(from == Template::Demo ? OKNA_DEMO_TEMPLATE_DB : OKNA_TEMPLATE_DB),
      path_(copyTemplate("test.fdb")),
      database_(std::make_unique<db::Database>())
{
    database_->setFileName(path_);
    transaction_ = std::make_unique<db::Transaction>(*database_);
}

std::string TestDatabase::copyTemplate(const std::string& name) const
{
    const fs::path target = fs::path(folder_.path()) / name;
    // copy_file with its default options throws when the target exists, so each name can be copied
    // only once per folder.
    fs::copy_file(template_, target);
    return target.string();
}
