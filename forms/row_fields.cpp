#include "forms/row_fields.h"

#include "forms/field_text.h"

#include <stdexcept>

namespace {

[[noreturn]] void nullConversion(const char* type)
{
    throw std::runtime_error(std::string("Could not convert variant of type (Null) into type (") + type + ")");
}

} // namespace

std::string fieldText(const db::Value& value)
{
    if (value.isNull()) {
        nullConversion("String");
    }
    return db::defaultText(value);
}

int32_t fieldInt(const db::Value& value)
{
    if (value.isNull()) {
        nullConversion("Integer");
    }
    return value.asInt();
}
