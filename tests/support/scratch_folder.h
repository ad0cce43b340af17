#pragma once
// The folder a test keeps its databases and program files in.
//
// The embedded engine serves the databases of one folder per process (the
// engine set-up, db/firebird_env.h), so the cases of one test program share
// one scratch folder, whether CTest runs each case in a process of its own or
// the program is run whole. The first ScratchFolder alive in a process has
// the process's folder: a temporary folder made at that first use and removed
// when the process ends. When that ScratchFolder goes, it empties the folder
// for the next case, all but the engine's set-up folders (".okna-firebird",
// at any depth, with the folders that hold them), which the process's engine
// goes on using; what cannot be removed fails the running test.
//
// A ScratchFolder made while another is alive gets a fresh temporary folder
// of its own, removed when it goes: a second folder, whose databases this
// process cannot open (tests of that rule, and folders for other processes).

#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool processFolder_ = false;
};
