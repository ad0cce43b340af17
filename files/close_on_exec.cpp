/*
 * Sets close-on-exec on every descriptor above 2, through close_range when the kernel has it and
 * otherwise by listing /proc/self/fd.
 */
#include "files/close_on_exec.h"

#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <unistd.h>

namespace files {

void markCloseOnExec()
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    // a kernel older than 5.11: one descriptor after the other
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return;
    while (const dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        // The entries "." and ".." parse to 0 and fall under fd <= 2; the listing's own descriptor
        // is skipped.
        if (fd <= 2 || fd == ::dirfd(fds)) continue;
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(fds);
}

} // namespace files
