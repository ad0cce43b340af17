#pragma once
// Messages of the compile error codes of the formula language.

#include <string>
#include <string_view>

// The message of a compile code (CP1251), with ErrName appended for the codes
// that name what failed; the empty text for 0 and for codes without a message.
std::string CompileErrorText(int Err, std::string_view ErrName);
