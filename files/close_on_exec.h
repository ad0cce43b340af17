#pragma once
// Programs the process starts (the desktop's viewer of a finished document)
// inherit every file it has open without close-on-exec. The embedded database
// engine opens its database file and the files of its lock folder so: a viewer
// that inherits them holds the database and the engine's locks for as long as
// it runs, after the program has ended too.

namespace files {

// Marks every open file of the process but the standard input and outputs to
// be closed in the programs it starts from now on.
void markCloseOnExec();

} // namespace files
