#pragma once
// One value of a database field or statement parameter, kept in its exact
// type: whole number (16, 32 or 64 bits), scaled decimal, double, date,
// code page 1251 text, or NULL.

#include "text/text_utils.h"
#include "db/currency.h"

#include <cstdint>
#include <string>
#include <variant>

namespace db {

// value × 10^-scale; scale ≥ 0 (NUMERIC(18,2) 12.50 is {1250, 2}).
struct Decimal {
    std::int64_t value = 0;
    int scale = 0;
};

class Value {
public:
    enum class Kind { Null, Integer, Decimal, Double, Date, Text };

    Value() = default;
    static Value integer(std::int64_t v) { return Value(Data(v)); }
    static Value decimal(std::int64_t v, int scale) { return Value(Data(Decimal{v, scale})); }
    static Value real(double v) { return Value(Data(v)); }
    static Value date(const TDateRec& d) { return Value(Data(d)); }
    static Value text(std::string v) { return Value(Data(std::move(v))); }
    static Value currency(Currency c) { return decimal(c.units(), 4); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Readers. NULL reads as 0 or as the empty text; a kind that cannot be
    // read as asked throws db::Error.
    std::int32_t asInt() const;        // whole numbers in 32 bits, decimals of scale 0
    std::int64_t asInt64() const;      // whole numbers, decimals of scale 0
    Decimal asDecimal() const;         // whole numbers and decimals, exact
    std::int64_t asCents() const;      // a two-decimal value in hundredths: exact up to two decimals
    Currency asCurrency() const;       // numbers; beyond four decimals and from a double: nearest, ties to even
    double asDouble() const;           // numbers
    const std::string& asText() const; // texts
    TDateRec asDate() const;           // dates; NULL throws

private:
    using Data = std::variant<std::monostate, std::int64_t, Decimal, double, TDateRec, std::string>;
    explicit Value(Data d) : data_(std::move(d)) {}
    Data data_;
};

} // namespace db
