#pragma once
// Whole files in and out. Names are CP1251 texts, as everywhere in the
// program; they are converted to the file system's UTF-8 here.

#include <cstdint>
#include <string>

namespace docs {

// UTF-8 form of a CP1251 file name, for the system calls.
std::string systemPath(const std::string& name);

// The whole file, when it is a regular file of at most `maxBytes` bytes.
// It is opened so that opening cannot wait (a FIFO without a writer, a
// device), and its kind and size are checked before a byte is read: anything
// but a regular file is refused, and so is one larger than the limit, also
// one that grows past it while it is read. A read error is reported, never
// taken for the file's end. Throws DocumentError with a Russian message.
std::string readFileBytes(const std::string& name, std::uint64_t maxBytes);

// Replaces the file atomically (files/file_replacement.h): the bytes go to a
// temporary file in the same folder, which is synced and then renamed over
// `name`, and the folder is synced. A symbolic link is written through: the
// file it leads to is replaced and the link stays. A file replaced keeps its
// permissions (and its owner and group where the system allows); a new file
// gets the permissions the umask leaves. A write that fails leaves the file
// as it was. Throws DocumentError.
void writeFileAtomically(const std::string& name, const std::string& bytes);

// Whether writeFileAtomically could write `name` now: its folder takes a new
// file (one is made and removed again), and no folder stands in its place.
// Writes nothing under `name`. Throws DocumentError with the message a
// failed write would give.
void checkWritable(const std::string& name);

} // namespace docs
