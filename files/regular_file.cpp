#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

ReadResult readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so that a FIFO without a writer is not waited for; it
    // changes nothing for a regular file.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return {ReadProblem::CannotOpen, errno};
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return {ReadProblem::CannotRead, errno};
    if (S_ISDIR(st.st_mode)) return {ReadProblem::CannotOpen, EISDIR};
    if (!S_ISREG(st.st_mode)) return {ReadProblem::NotRegular, 0};
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return {ReadProblem::TooLarge, 0};
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        // one byte beyond the limit at most: a file that grew past it is refused
        const std::uint64_t room = maxBytes + 1 - bytes.size();
        const ssize_t n = ::read(file.fd, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, room)));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return {ReadProblem::CannotRead, error};
        }
        if (n == 0) return {};
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {
            bytes.clear();
            return {ReadProblem::TooLarge, 0};
        }
    }
}

} // namespace files
