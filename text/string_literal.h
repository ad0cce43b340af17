#pragma once
// The literal form of a text: quoted runs ('it''s') and character codes (#13),
// written one after another with nothing between them: 'ab'#13#10'cd'.

#include <string>
#include <string_view>

// Decodes S; Bad reports a malformed literal, Value keeps what was decoded before the fault.
void ParseStringLiteral(std::string_view S, bool& Bad, std::string& Value);
// The literal form of S; ParseStringLiteral turns it back into S.
std::string QuoteStringLiteral(std::string_view S);

