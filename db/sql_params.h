#pragma once
// Named parameters of an SQL text: ":name" becomes a "?" placeholder.
//
// Names are matched without regard to letter case (ASCII), so ":pCode" and
// ":PCODE" are one parameter; a name used twice fills both places. Colons in
// string literals, quoted identifiers and comments are left alone.

#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ParsedSql {
    std::string text;                 // the statement with "?" in place of each parameter
    std::vector<std::string> names;   // distinct parameter names, upper-cased, in order of first use
    std::vector<std::size_t> slots;   // for each "?" in order: its index in `names`
};

ParsedSql parseNamedParameters(std::string_view sql);

// ASCII upper case of a name; other bytes unchanged.
std::string upperAscii(std::string_view name);

} // namespace db
