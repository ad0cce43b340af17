#pragma once
// What the user reads when Firebird reports a failure. The failures a user of
// the program meets in daily work (a text longer than its column, a record
// that another copy of the program holds or has changed, a lost connection, a
// full disk, a missing permission) get a Russian sentence that says what
// happened and what was kept, with Firebird's own text on the line below it;
// any other failure is Firebird's text alone. Failures are told apart by
// Firebird's error codes and the operating system's error numbers in its
// status, never by its texts.

#include "db/database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// The gds codes and the operating system's error numbers of a Firebird status
// vector (as IStatus::getErrors gives it), read to its end (isc_arg_end); the
// values of every other kind of argument (texts, numbers, SQL states) are
// skipped. A null vector has none.
struct StatusCodes {
    std::vector<std::intptr_t> codes;
    std::vector<int> osErrors;
};
StatusCodes readStatus(const std::intptr_t* vector);

// `codes`: the error codes of Firebird's status in order (its gds codes);
// `osErrors`: the operating system's error numbers in it.
Failure classifyFailure(const std::vector<std::intptr_t>& codes, const std::vector<int>& osErrors);

// The failure's sentence (CP1251) with `firebirdText` on the next line;
// `firebirdText` alone for Failure::Other.
std::string failureMessage(Failure failure, const std::string& firebirdText);

} // namespace db
