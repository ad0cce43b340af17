#pragma once
// Whole files in and out. Names are CP1251 texts, as everywhere in the
// program; they are converted to the file system's UTF-8 here.

#include <string>

namespace docs {

// UTF-8 form of a CP1251 file name, for the system calls.
std::string systemPath(const std::string& name);

// The whole file; throws DocumentError with a Russian message.
std::string readFileBytes(const std::string& name);

// Replaces the file atomically: the bytes go to a temporary file in the same
// folder, which is then renamed over `name`. A symbolic link is written
// through: the file it leads to is replaced and the link stays. A file
// replaced keeps its permissions (and its owner and group where the system
// allows); a new file gets the permissions the umask leaves. Throws
// DocumentError.
void writeFileAtomically(const std::string& name, const std::string& bytes);

} // namespace docs
