#pragma once
// A small text file that several processes read and change at once (the
// settings file): every change is a read-modify-write under an exclusive
// lock of the file, every read takes a shared lock, so that no change of one
// process undoes another's and no read sees a half-written file.
//
// A change replaces the file by a complete new copy renamed over it, with the
// old file's owner, group and mode, so that a failure leaves the old file
// whole. It writes in place instead, under the same lock, where a copy would
// lose something: the file has further hard links, the folder refuses a new
// file, or the copy cannot be given the old owner. A symbolic link is
// followed: its target is changed, the link stays. Before writing in place
// the space for the new length is reserved, so that a full disk refuses the
// change without touching the file.
//
// The lock is the system's advisory `flock` on the file itself; where the
// file system offers none, the file is used unlocked. Only regular files are
// read or written.

#include <QString>

#include <functional>
#include <string>

namespace lockedfile {

// The file's bytes into `data`. A missing file reads as empty; false when the
// file exists but cannot be read.
bool read(const QString& path, std::string& data);

// Changes the file: `change` receives its bytes (empty when it is missing)
// and returns the new bytes. A missing file is created. False when the
// change could not be written; the file then holds either its old bytes or,
// only when it had to be written in place and the write failed midway, part
// of the new ones.
bool update(const QString& path, const std::function<std::string(const std::string&)>& change);

} // namespace lockedfile
