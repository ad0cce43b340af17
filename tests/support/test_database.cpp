#include "support/test_database.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

TestDatabase::TestDatabase(Template from)
    : template_(from == Template::Demo ? OKNA_DEMO_TEMPLATE_DB : OKNA_TEMPLATE_DB)
{
    std::string pattern = (fs::temp_directory_path() / "okna-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a test folder");
    folder_ = pattern;
    path_ = copyTemplate("test.fdb");
    database_ = std::make_unique<db::Database>();
    database_->setFileName(path_);
    transaction_ = std::make_unique<db::Transaction>(*database_);
}

TestDatabase::~TestDatabase()
{
    transaction_.reset();
    database_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string TestDatabase::copyTemplate(const std::string& name) const
{
    const fs::path target = fs::path(folder_) / name;
    fs::copy_file(template_, target);
    return target.string();
}
