#pragma once
// One value of a database field or statement parameter, kept in its exact
// type: whole number (16, 32 or 64 bits), scaled decimal, double, date,
// code page 1251 text, or NULL.

#include "text/text_utils.h"
#include "db/currency.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace db {

// value × 10^-scale; scale ≥ 0 (NUMERIC(18,2) 12.50 is {1250, 2}).
struct Decimal {
    std::int64_t value = 0;
    int scale = 0;
};

class Value {
public:
    enum class Kind { Null, Integer, Decimal, Double, Date, Text };

    Value() noexcept : decimal_{} {}
    Value(const Value& other) { construct(other); }
    Value(Value&& other) noexcept { construct(std::move(other)); }
    Value& operator=(const Value& other)
    {
        if (this != &other)
            *this = Value(other);
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this == &other)
            return *this;
        if (kind_ == Kind::Text && other.kind_ == Kind::Text) {
            text_ = std::move(other.text_);
            return *this;
        }
        destroy();
        construct(std::move(other));
        return *this;
    }
    ~Value() { destroy(); }

    static Value integer(std::int64_t v)
    {
        Value r;
        r.integer_ = v;
        r.kind_ = Kind::Integer;
        return r;
    }
    static Value decimal(std::int64_t v, int scale)
    {
        Value r;
        r.decimal_ = Decimal{v, scale};
        r.kind_ = Kind::Decimal;
        return r;
    }
    static Value real(double v)
    {
        Value r;
        r.double_ = v;
        r.kind_ = Kind::Double;
        return r;
    }
    static Value date(const TDateRec& d)
    {
        Value r;
        r.date_ = d;
        r.kind_ = Kind::Date;
        return r;
    }
    static Value text(std::string v)
    {
        Value r;
        new (&r.text_) std::string(std::move(v));
        r.kind_ = Kind::Text;
        return r;
    }
    static Value currency(Currency c) { return decimal(c.units(), 4); }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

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
    // Rows of a large result hold millions of values: a tagged union keeps
    // their moves and destruction to a test of the kind.
    void construct(const Value& other)
    {
        if (other.kind_ == Kind::Text)
            new (&text_) std::string(other.text_);
        else
            copyScalar(other);
        kind_ = other.kind_;
    }
    void construct(Value&& other) noexcept
    {
        if (other.kind_ == Kind::Text)
            new (&text_) std::string(std::move(other.text_));
        else
            copyScalar(other);
        kind_ = other.kind_;
    }
    // The bytes of any kind but text; those of NULL mean nothing.
    void copyScalar(const Value& other) noexcept { std::memcpy(&decimal_, &other.decimal_, sizeof decimal_); }
    void destroy() noexcept
    {
        if (kind_ == Kind::Text)
            text_.~basic_string();
        kind_ = Kind::Null;
    }

    union {
        std::int64_t integer_;
        Decimal decimal_;
        double double_;
        TDateRec date_;
        std::string text_;
    };
    static_assert(sizeof(Decimal) >= sizeof(TDateRec) && sizeof(Decimal) >= sizeof(std::int64_t)
                  && sizeof(Decimal) >= sizeof(double));
    Kind kind_ = Kind::Null;
};

} // namespace db
