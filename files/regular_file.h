#pragma once
// Reading a whole file that comes from outside (a template, a drawing) without
// ever waiting on it: it is opened so that opening cannot block (a FIFO
// without a writer, a device), and its kind and size are checked before a
// byte is read. Anything but a regular file is refused, and so is one larger
// than the limit, also one that grows past it while it is read. A read error
// is reported, never taken for the file's end.

#include <cstdint>
#include <string>

namespace files {

enum class ReadProblem {
    None,
    CannotOpen,   // error: the system's reason (EISDIR for a folder)
    NotRegular,   // a FIFO, a device or a socket
    TooLarge,     // more than the limit
    CannotRead,   // error: the system's reason
};

struct ReadResult {
    ReadProblem problem = ReadProblem::None;
    int error = 0;   // errno, where the problem has one

    explicit operator bool() const { return problem == ReadProblem::None; }
};

// The whole regular file at `path` (a path of the file system) into `bytes`,
// when it holds at most `maxBytes` bytes.
ReadResult readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

} // namespace files
