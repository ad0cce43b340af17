/*
 * As root, makes a folder read-only with a read-only bind mount in a mount namespace of the
 * thread's own; as any other user, with mode 0555. failure_ keeps the first failed step with its
 * errno text, and the destructor undoes whichever of the two took effect.
 */
#include "read_only_folder.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string failed(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::string& path) : path_(path)
{
    if (geteuid() != 0) {
        if (chmod(path_.c_str(), 0555) != 0) {
            failure_ = failed("chmod");
        } else {
            chmodded_ = true;
        }
        return;
    }
    // A namespace of this thread's own, whose mounts do not reach the others.
    if (unshare(CLONE_NEWNS) != 0) {
        failure_ = failed("unshare(CLONE_NEWNS)");
    } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        // That step makes every mount private, so the bind mount below does not spread to the
        // namespace this one was copied from.
        failure_ = failed("mount --make-rprivate /");
    } else if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        failure_ = failed("mount --bind");
    } else {
        // Set before the remount, so the destructor detaches the bind mount even when the remount
        // fails.
        mounted_ = true;
        // A bind mount ignores the read-only flag when it is made, so a remount is needed to make
        // it read-only.
        if (mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            failure_ = failed("mount -o remount,bind,ro");
        }
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (chmodded_) chmod(path_.c_str(), 0755);
}
