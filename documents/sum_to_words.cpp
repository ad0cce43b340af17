/*
 * Spells a money amount in Russian words. SumToWords rounds the amount to whole kopecks and splits
 * the ruble part into milliards, millions, thousands and units. Each group of up to three digits
 * goes through HundredsToWords and gets its group word in the agreeing form from RusPlural.
 * Thousands use the feminine unit words ("одна тысяча", "две тысячи"); millions and milliards use
 * the masculine ones. The word tables are built once and passed through cp.
 */
#include "documents/sum_to_words.h"

#include "text/text_utils.h"
#include "docx/document_error.h"

#include <array>
#include <cmath>

namespace {

using docs::cp;

// The tables are indexed by digit, and slot 0 stays empty, so zero gives no word. In teens, slot 0
// is eleven.
struct Words {
    std::array<std::string, 10> hundreds, tens, unitsMasculine, unitsFeminine;
    std::array<std::string, 9> teens;  // 11 to 19
};

const Words& words()
{
    // Built once, at the first call, as a function-local static.
    static const Words w = [] {
        Words t;
        const char* const hundreds[] = {"сто", "двести", "триста", "четыреста", "пятьсот",
                                        "шестьсот", "семьсот", "восемьсот", "девятьсот"};
        const char* const tens[] = {"десять", "двадцать", "тридцать", "сорок", "пятьдесят",
                                    "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
        const char* const masculine[] = {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
        const char* const feminine[] = {"одна", "две", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
        const char* const teens[] = {"одиннадцать", "двенадцать", "тринадцать", "четырнадцать", "пятнадцать",
                                     "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
        for (int i = 0; i < 9; ++i) {
            t.hundreds[i + 1] = cp(hundreds[i]);
            t.tens[i + 1] = cp(tens[i]);
            t.unitsMasculine[i + 1] = cp(masculine[i]);
            t.unitsFeminine[i + 1] = cp(feminine[i]);
            t.teens[i] = cp(teens[i]);
        }
        return t;
    }();
    return w;
}

// The word of a digit from a table; empty for 0 and for anything outside 1..9.
const std::string& digitWord(const std::array<std::string, 10>& table, int32_t digit)
{
    // A digit outside 1..9 maps to the empty slot. For N = 1500, h is 15, so no hundreds word is
    // produced.
    return table[digit >= 1 && digit <= 9 ? digit : 0];
}

std::string group(int32_t N, bool masculine, const char* stem, const char* end1, const char* end2, const char* end5)
{
    // For example, group(2, false, "тысяч", "а", "и", "") gives "две тысячи".
    if (N <= 0) return {};
    return HundredsToWords(N, masculine) + " " + RusPlural(N, cp(stem), cp(end1), cp(end2), cp(end5));
}

} // namespace

std::string RusPlural(int32_t N, std::string_view Stem, std::string_view End1, std::string_view End2,
                      std::string_view End5)
{
    // The last two digits are tested for 11..19 before the last digit. So 11 and 111 take End5, 21
    // takes End1, 22 takes End2 and 25 takes End5. A negative N has a negative remainder and so
    // takes End5.
    const int32_t r = N % 100;
    std::string out(Stem);
    if (r >= 11 && r <= 19) return out.append(End5);
    const int32_t d = N % 10;
    if (d == 1) return out.append(End1);
    if (d >= 2 && d <= 4) return out.append(End2);
    return out.append(End5);
}

std::string HundredsToWords(int32_t N, bool Masculine)
{
    const Words& w = words();
    const int32_t h = N / 100;
    const int32_t t = N % 100;
    const int32_t d = t / 10;
    const int32_t u = t % 10;
    std::string result = digitWord(w.hundreds, h);
    std::string tail;
    // 11..19 use the teen word alone. 10 falls through to tens[1], "десять".
    if (t >= 11 && t <= 19) {
        tail = w.teens[static_cast<std::size_t>(t - 11)];
    } else {
        tail = digitWord(w.tens, d);
        // A space goes only between a tens word and a units word. For 305, the tail is just
        // "пять", and the space before it comes from the hundreds join below, giving "триста
        // пять".
        if (u != 0 && !tail.empty()) tail += ' ';
        tail += digitWord(Masculine ? w.unitsMasculine : w.unitsFeminine, u);
    }
    if (!tail.empty()) {
        if (!result.empty()) result += ' ';
        result += tail;
    }
    return TrimBlanks(result);
}

std::string MilliardsToWords(int32_t N)
{
    return group(N, true, "миллиард", "", "а", "ов");
}

std::string MillionsToWords(int32_t N)
{
    return group(N, true, "миллион", "", "а", "ов");
}

std::string ThousandsToWords(int32_t N)
{
    return group(N, false, "тысяч", "а", "и", "");
}

std::string KopecksToText(int32_t N)
{
    const std::string digits = std::to_string(N);
    // A single digit gets a leading '0': 5 gives "05 копеек" and 0 gives "00 копеек".
    std::string text(digits.size() < 2 ? 1 : 0, '0');
    text.append(digits).append(" ").append(RusPlural(N, cp("копе"), cp("йка"), cp("йки"), cp("ек")));
    return text;
}

std::string SumToWords(std::string_view CurName, std::string_view KopName, bool UnitsMasculine, double Amount,
                       bool KopMasculine, bool Capitalize)
{
    // Amount × 100 in extended precision, rounded to the nearest whole number
    // with ties to the even one (the default rounding mode).
    const long double product = std::nearbyint(static_cast<long double>(Amount) * 100.0L);
    // The bound 9.2e18 lies just below the int64 maximum (about 9.22e18), so the cast below cannot
    // overflow. A NaN fails the comparison.
    if (!(std::fabs(product) < 9.2e18L)) return {};
    const int64_t t = static_cast<int64_t>(product);
    // Worked example: 1234.56 gives t = 123456, whole = 1234, kop = 56, mrd = 0, mln = 0, th = 1
    // and units = 234.
    const int64_t whole = t / 100;
    const auto kop = static_cast<int32_t>(t % 100);
    // whole is at most about 9.2e16, so mrd stays below 1e8 and fits in int32. mln, th and units
    // each fall in 0..999 for a non-negative amount.
    const auto mrd = static_cast<int32_t>(whole / 1000000000);
    const auto mln = static_cast<int32_t>((whole - int64_t{mrd} * 1000000000) / 1000000);
    const auto th = static_cast<int32_t>((whole - int64_t{mrd} * 1000000000 - int64_t{mln} * 1000000) / 1000);
    const auto units =
        static_cast<int32_t>(whole - int64_t{mrd} * 1000000000 - int64_t{mln} * 1000000 - int64_t{th} * 1000);

    const std::string currency =
        !CurName.empty() ? std::string(CurName) : RusPlural(units, cp("рубл"), cp("ь"), cp("я"), cp("ей"));
    std::string result;
    // Each group is appended after a single space to the text built so far.
    const auto add = [&result](const std::string& text) { result = TrimBlanks(result) + " " + text; };
    if (mrd > 0) add(MilliardsToWords(mrd));
    if (mln > 0) add(MillionsToWords(mln));
    if (th > 0) add(ThousandsToWords(th));
    if (units > 0) add(HundredsToWords(units, UnitsMasculine));
    // With no whole rubles, the ruble words are dropped and only the kopeck part remains: 0.05
    // gives "05 копеек".
    if (whole > 0) {
        result += " " + currency + " ";
    } else {
        result.clear();
    }
    const std::string kopecks =
        KopName.empty() ? KopecksToText(kop) : HundredsToWords(kop, KopMasculine) + " " + std::string(KopName);
    result = TrimBlanks(result + kopecks);
    if (Capitalize && !result.empty()) {
        // Only the first byte is raised, which is enough for single-byte CP1251 text.
        result[0] = static_cast<char>(UpperCharLocale(static_cast<unsigned char>(result[0])));
    }
    return result;
}
