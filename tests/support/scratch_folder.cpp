#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

const char* const kEngineSetUp = ".okna-firebird";

std::string makeTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "okna-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a test folder");
    return pattern;
}

// The process's folder, made at its first use and removed when the process ends.
struct ProcessFolder {
    std::string path;
    bool taken = false;

    ~ProcessFolder()
    {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

ProcessFolder& processFolder()
{
    static ProcessFolder folder;
    return folder;
}

// Removes everything in `folder` but the engine's set-up folders and the
// folders that hold one; true when it kept one. A folder a test left without
// write permission gets it back first.
bool emptyAllButSetUps(const fs::path& folder)
{
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code listing;
    bool kept = false;
    for (fs::directory_iterator entry(folder, listing), end; !listing && entry != end; entry.increment(listing)) {
        const fs::path& path = entry->path();
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored)
            && (path.filename() == kEngineSetUp || emptyAllButSetUps(path))) {
            kept = true;
            continue;
        }
        std::error_code removal;
        fs::remove_all(path, removal);
        if (removal) ADD_FAILURE() << "the test folder keeps " << path << ": " << removal.message();
    }
    if (listing) ADD_FAILURE() << "the test folder " << folder << " cannot be emptied: " << listing.message();
    return kept;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    ProcessFolder& shared = processFolder();
    if (shared.taken) {
        path_ = makeTemporaryFolder();
        return;
    }
    if (shared.path.empty()) shared.path = makeTemporaryFolder();
    shared.taken = true;
    processFolder_ = true;
    path_ = shared.path;
}

ScratchFolder::~ScratchFolder()
{
    if (processFolder_) {
        emptyAllButSetUps(path_);
        processFolder().taken = false;
    } else {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}
