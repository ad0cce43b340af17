#pragma once
// The text and the whole number of a field that an editor shows: a NULL value
// (also every field of an empty list) fails with the platform's conversion
// message, as the editors' loading expects. Other values give their default
// text (shell/field_text.h).

#include "db/db_value.h"

#include <cstdint>
#include <string>

std::string fieldText(const db::Value& value);
int32_t fieldInt(const db::Value& value);
