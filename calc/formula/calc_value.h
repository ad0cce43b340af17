#pragma once
// The value record of the formula language: a kind letter and its payload.
// A value owns no memory and is copied whole.

#include "text/date_utils.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Numbers closer than this count as equal; a number below it in magnitude
// counts as zero where the language says so.
constexpr double CalcEpsilon = 1e-9;

// A length-prefixed text of at most 255 bytes (CP1251, byte 0 allowed).
// Every assignment keeps the first 255 bytes of a longer text.
class TShortStr {
public:
    static constexpr std::size_t MaxLen = 255;

    TShortStr() = default;
    TShortStr(std::string_view s) { assign(s); }
    TShortStr(const TShortStr& other) : len_(other.len_) { std::memcpy(data_, other.data_, len_); }
    TShortStr& operator=(const TShortStr& other)
    {
        len_ = other.len_;
        std::memmove(data_, other.data_, len_);
        return *this;
    }
    TShortStr& operator=(std::string_view s)
    {
        assign(s);
        return *this;
    }

    void assign(std::string_view s)
    {
        len_ = static_cast<uint8_t>(s.size() < MaxLen ? s.size() : MaxLen);
        if (len_ > 0) std::memmove(data_, s.data(), len_);
    }
    // Appends as much of s as still fits.
    void append(std::string_view s)
    {
        std::size_t room = MaxLen - len_;
        std::size_t n = s.size() < room ? s.size() : room;
        if (n > 0) std::memmove(data_ + len_, s.data(), n);
        len_ = static_cast<uint8_t>(len_ + n);
    }
    void clear() { len_ = 0; }

    std::size_t size() const { return len_; }
    bool empty() const { return len_ == 0; }
    const char* data() const { return data_; }
    std::string_view view() const { return {data_, len_}; }
    std::string str() const { return std::string(data_, len_); }
    operator std::string_view() const { return view(); }

    friend bool operator==(const TShortStr& a, const TShortStr& b) { return a.view() == b.view(); }
    friend bool operator==(const TShortStr& a, std::string_view b) { return a.view() == b; }

private:
    uint8_t len_ = 0;
    char data_[MaxLen];
};

// Kind letters: 'N' number, 'C' text, 'D' date, 'T' time, '-' no value,
// '!' invalid. Only the payload that Kind names is meaningful; the payload
// fields are kept apart, so writing one leaves the others as they were.
struct TCalcValue {
    char Kind = '!';
    double Num = 0;
    TDateRec Date;
    TTimeRec Time;
    TShortStr Str;

    static TCalcValue number(double v)
    {
        TCalcValue r;
        r.Kind = 'N';
        r.Num = v;
        return r;
    }
    static TCalcValue text(std::string_view s)
    {
        TCalcValue r;
        r.Kind = 'C';
        r.Str = s;
        return r;
    }
    static TCalcValue date(const TDateRec& d)
    {
        TCalcValue r;
        r.Kind = 'D';
        r.Date = d;
        return r;
    }
    static TCalcValue time(const TTimeRec& t)
    {
        TCalcValue r;
        r.Kind = 'T';
        r.Time = t;
        return r;
    }
    static TCalcValue ofKind(char kind)
    {
        TCalcValue r;
        r.Kind = kind;
        return r;
    }
};

// Empties the payload (text empty, number 0, date and time fields 0); Kind stays.
void ClearValue(TCalcValue& V);

// 0 when A lies before B, 1 when equal, 2 when after.
int CompareDates(const TDateRec& A, const TDateRec& B);
int CompareTimes(const TTimeRec& A, const TTimeRec& B);
