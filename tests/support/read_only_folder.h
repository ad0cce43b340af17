#pragma once
// Makes a folder read-only for the calling thread while the object lives, as
// a read-only disk or a folder without write permission is for the program.
// For root, whom permission bits do not stop, by a read-only bind mount in a
// mount namespace of the calling thread's own (the rest of the system goes on
// seeing the folder as it was); for other users by taking away the folder's
// write permission. Where neither works, failure() says why, and the test
// skips itself with that reason.

#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& path);  // UTF-8
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder is read-only now.
    const std::string& failure() const { return failure_; }
    // The reason the program's messages give for a write refused in it.
    const char* reason() const { return mounted_ ? "диск доступен только для чтения" : "нет доступа"; }

private:
    std::string path_;
    std::string failure_;
    bool mounted_ = false;
    bool chmodded_ = false;
};
