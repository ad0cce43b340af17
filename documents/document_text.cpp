/*
 * Turns database values into the types the documents need. Each strict routine checks for NULL
 * first, throwing NullValueError with the field's name, and otherwise converts with db::Value's
 * own reader.
 */
#include "documents/document_text.h"

#include "forms/field_text.h"
#include "shell/text_boundary.h"

namespace docs {

NullValueError::NullValueError(std::string_view field)
    : std::runtime_error(ru("В базе данных не заполнено поле «") + std::string(field) + ru("»."))
{
}

const db::Value& strictValue(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V;
}

std::string strictText(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return db::defaultText(V);
}

double strictNumber(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asDouble();
}

int32_t strictInt(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asInt();
}

TDateRec strictDate(const db::Value& V, std::string_view field)
{
    if (V.isNull()) throw NullValueError(field);
    return V.asDate();
}

double numberOrZero(const db::Value& V, std::string_view field)
{
    // Example: NULL and an empty text both give 0; any non-empty value goes through strictNumber,
    // which converts it with asDouble.
    if (V.isNull() || (V.kind() == db::Value::Kind::Text && V.asText().empty())) return 0;
    return strictNumber(V, field);
}

} // namespace docs
