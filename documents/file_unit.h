#pragma once
// Folders: whether one exists, creating a path with its missing levels, and
// the program's own folder and file name. Names are CP1251 texts; the folder
// separator of this system is "/". No routine throws.

#include <string>

constexpr char PathDelim = '/';

// Whether the folder exists; false for the empty text and for a file.
bool DirExists(const std::string& Dir);

// With Create, makes Dir level by level (each missing prefix up to a
// separator, then Dir itself); true when Dir exists at the end.
bool ForceDirs(const std::string& Dir, bool Create);

// Makes Dir as ForceDirs does; 0 when Dir exists at the end, otherwise the
// system's error number of the first level that could be neither found nor
// made (ENOTDIR where a file stands in its place).
int ForceDirsError(const std::string& Dir);

// Appends the separator to a non-empty S that does not end with one.
void AddBackslash(std::string& S);

// The running program's folder, ending with the separator, and its file
// name; taken once from the system. Empty when the path cannot be written
// in code page 1251.
const std::string& ExeDir();
const std::string& ExeName();
