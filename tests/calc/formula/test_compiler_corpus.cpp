// The compiler's results on a fixed corpus of random formulas, held against
// compiler_corpus.txt: error code, position and text, result kind, and the
// code and value of one evaluation. The table was captured from the compiler
// that gave every operation its parentheses in the text and parsed it again;
// a compiler that groups the operands itself must give the same results
// byte for byte.
//
// The formulas come from a generator with its own random numbers (the same
// on every platform): every operator and spelling, every function of the
// table with right and wrong argument counts and kinds, every literal form,
// blanks in allowed and forbidden places, groups, calls, auto-parameters and
// dotted names, long chains, and random damage for the syntax errors. The
// first formulas have a line each in the table; the rest are checked by one
// digest per block.
//
// OKNA_CAPTURE_CORPUS=<file> writes the table instead of checking it. Capture
// again only for a deliberate change of the language, never to make the test
// pass.

#include "calc/formula/calculator.h"
#include "calc/formula/compile_errors.h"
#include "calc/formula/function_table.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr uint64_t Seed = 0x0C0FFEE5EEDULL;
constexpr int LineCount = 4000;      // formulas with a line of their own
constexpr int BlockSize = 1000;      // formulas per digest after those
constexpr int BlockCount = 20;


class TRandom {
public:
    explicit TRandom(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[below(static_cast<int>(N))]; }

private:
    uint64_t state_;
};

std::string cp(const char* utf8)
{
    std::string out;
    cp1251::fromUtf8(utf8, out);
    return out;
}

class TFormulaGenerator {
public:
    explicit TFormulaGenerator(uint64_t seed) : r_(seed) {}

    // Kinds the generator aims at: 'N', 'C', 'D', 'T', or '*' for any mix.
    std::string formula()
    {
        static constexpr char kinds[] = {'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N',
                                         'C', 'C', 'C', 'C', 'D', 'T', 'N', 'N', '*'};
        const char kind = r_.pick(kinds);
        std::string f = r_.chance(10) ? chain(kind, 10 + r_.below(40), 3) : expression(kind, 0);
        if (r_.chance(8)) f += r_.pick(AnyOperators);   // an operator at the very end
        if (r_.chance(12)) damage(f);
        return f;
    }

private:
    static constexpr const char* AnyOperators[] = {"*", "/", "+", "-", "^", "<", ">", "<=", ">=", "$", "!", "#", "=",
                                                   "<>", "+", "-", "*", "+"};
    static constexpr const char* Comparisons[] = {"<", ">", "<=", ">=", "$", "!", "#", "=", "<>"};

    std::string blank()
    {
        int k = r_.below(3000);
        return k < 2400 ? "" : k < 2900 ? " " : k < 2999 ? "  " : "\t";

    }

    std::string number()
    {
        static constexpr const char* forms[] = {
            "0", "1", "2", "3", "10", "7", "0.5", ".5", "5.", ".", "1.5", "00012", "123456789012345678901",
            "0.1", "2.675", "4", "100", "0.0000000001", "1E5", "3E400", "1E19", "9E18",
        };
        static constexpr const char* exponents[] = {"1.5E-3", "1e-3", "1E-400", "1E-5", "1.E-2", ".5E-1", "1E-9"};
        static constexpr const char* wrong[] = {"1E", "1E-", "12E-", "2E+3", "1E5.5"};
        int k = r_.below(1000);
        return k < 750 ? std::to_string(r_.below(2000)) : k < 970 ? r_.pick(forms) : k < 995 ? r_.pick(exponents)
                                                                                             : r_.pick(wrong);
    }

    std::string variable(char kind)
    {
        static const std::string numbers[] = {
            "A", "B", "C", "X", "N1", cp("Б"), "_Z", "INF", "NAN", "a", "b", "x", cp("б"), "n1", "_z",
        };
        static const std::string texts[] = {"S", "T", "E", "s", "e"};
        static const std::string dates[] = {"D1", "D2", "d1"};
        static const std::string times[] = {"T1", "t1"};
        static const std::string wrong[] = {"ZZ", "zz", "1A", "A B", "A1", cp("Ё"), cp("ё"), "_", "N1.X", "A.B.C", "t.f"};
        if (r_.chance(1)) return r_.pick(wrong);
        static constexpr char mix[] = {'N', 'N', 'N', 'C', 'D', 'T'};
        switch (kind == '*' ? r_.pick(mix) : kind) {
        case 'C': return r_.pick(texts);
        case 'D': return r_.pick(dates);
        case 'T': return r_.pick(times);
        default: return r_.pick(numbers);
        }
    }

    std::string text()
    {
        static const std::string texts[] = {
            "'abc'", "''", "'it''s'", "'a@b'", cp("'Окно'"), "'x+y*z'", "'1E-5'", "'a(b'", "'A'", "'a,b'",
            "'  pad  '", "'Z'", cp("'Профиль 58 мм'"), "'12.5'", "' 12'", "'1E400'", "'25:70:70'",
            "'a[1]'", "'%P%'", "'a)b'", "'<='",
        };
        static const std::string broken[] = {"'''", "'a''", "'x'y'", "'a'X", "'a''b", "'a'#13"};
        return r_.chance(99) ? r_.pick(texts) : r_.pick(broken);
    }

    std::string special(char kind)
    {
        static const std::string forms[] = {"%P%", "%P_1%", cp("%Б%"), "T.F", "()", "( )", ""};
        static const std::string wrong[] = {"%P Q%", "%1%", "%", "%P", "% P %"};
        if (r_.chance(4)) return r_.pick(wrong);
        return kind == 'N' || kind == '*' ? r_.pick(forms) : forms[r_.below(3)];
    }

    // A function of the table, mostly one whose result has the wanted kind.
    const TFuncDef& function(char kind)
    {
        for (;;) {
            const TFuncDef& def = FuncTable[static_cast<std::size_t>(r_.below(FuncCount))];
            if (def.Name[0] == '*' && r_.chance(90)) continue;
            const char first = def.ParamKinds[0];
            if ((first == '1' || first == '2' || first == '3') && r_.chance(99)) continue;
            if (kind == '*' || def.ResultKind == kind || r_.chance(3)) return def;
        }
    }

    // A call, mostly with arguments of the kinds its parameters take.
    std::string call(char kind, int depth)
    {
        static constexpr const char* extra[] = {"FOO", "1F", "sin", "max", "tostr", "F", "A B", "_X", "abs"};
        std::string name;
        int count = 0;
        const TFuncDef* def = nullptr;
        if (r_.chance(3)) {
            name = r_.pick(extra);

            count = r_.below(3);
        } else {
            def = &function(kind);
            name = def->Name;
            count = def->ParamCount < 0 ? r_.below(5) : def->ParamCount;
            if (r_.chance(3)) count += r_.chance(50) ? 1 : -1;
            if (def->ParamCount < 0 && r_.chance(5)) count = 32 + r_.below(3);
        }
        if (count < 0) count = 0;
        std::string out = name + (r_.chance(10) ? " " : "") + "(";
        for (int k = 0; k < count; ++k) {
            if (k > 0) out += ",";
            char want = def != nullptr && k < def->ParamCount && k < 4 ? def->ParamKinds[k] : 'N';
            if (want != 'N' && want != 'C' && want != 'D' && want != 'T') want = '*';
            if (r_.chance(2)) want = '*';
            out += expression(want, depth + 1);
        }
        return out + ")";
    }

    enum class TShape { Plain, Text, Closed };

    std::string operand(char kind, int depth, TShape& shape)
    {
        int k = r_.below(1000);
        if (depth >= 5) k = k % 500;
        shape = TShape::Plain;
        if (k < 250) {
            if (kind == 'C' || (kind == '*' && r_.chance(30))) {
                shape = TShape::Text;
                return text();
            }
            if (kind == 'N' || kind == '*' || r_.chance(1)) return number();

            return variable(kind);
        }
        if (k < 485) return variable(kind);
        if (k < 500) {
            shape = TShape::Closed;
            return special(kind);
        }
        if (k < 780) {

            shape = TShape::Closed;
            return call(kind, depth);
        }
        return "(" + expression(kind, depth + 1) + ")";
    }

    // The operator between two operands of a kind: arithmetic for numbers,
    // "+" for texts, a comparison for dates and times, now and then any.
    const char* operatorFor(char kind)
    {
        if (r_.chance(2) || kind == 'N' || kind == '*') return r_.pick(AnyOperators);

        return kind == 'C' ? "+" : r_.pick(Comparisons);
    }

    // Terms joined by operators; blanks stand where the language allows them,
    // and now and then where it does not.
    std::string chain(char kind, int terms, int depth)
    {
        std::string out;
        // A comparison of two texts, dates or times is a number.
        if (kind == 'N' && terms == 2 && r_.chance(15)) {
            static constexpr char others[] = {'C', 'D', 'T'};
            char other = r_.pick(others);

            return expression(other, depth) + r_.pick(Comparisons) + expression(other, depth);
        }
        for (int k = 0; k < terms; ++k) {
            if (k > 0) out += operatorFor(kind);
            TShape shape = TShape::Plain;
            std::string term = operand(kind, depth, shape);
            if (shape != TShape::Text || r_.below(1000) < 5) out += blank();
            out += term;
            if (shape != TShape::Closed || r_.below(1000) < 5) out += blank();
        }
        return out;
    }

    std::string expression(char kind, int depth)
    {
        static constexpr char concrete[] = {'N', 'N', 'C', 'D', 'T'};
        if (kind == '*' && r_.chance(85)) kind = r_.pick(concrete);

        int terms = 1 + r_.below(depth == 0 ? 6 : 4);
        if (kind == 'D' || kind == 'T') terms = 1;

        return chain(kind, terms, depth);
    }

    void damage(std::string& f)
    {
        static constexpr char chars[] = "()[]',;%&\"\t E-.@#+*<=1A";
        for (int n = 1 + r_.below(3); n > 0; --n) {
            std::size_t at = f.empty() ? 0 : static_cast<std::size_t>(r_.below(static_cast<int>(f.size()) + 1));
            switch (r_.below(3)) {
            case 0: f.insert(at, 1, chars[r_.below(sizeof chars - 1)]); break;
            case 1:
                if (at < f.size()) f.erase(at, 1);
                break;
            default: f.resize(at); break;
            }
        }
    }

    TRandom r_;
};

uint64_t fnv1a(std::string_view s, uint64_t h = 0xCBF29CE484222325ULL)
{
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ULL;
    }
    return h;
}

// A text as readable UTF-8 with "\" escapes for control characters, "\" and "|".
std::string escaped(std::string_view cp1251Text)
{
    std::string out;
    for (char c : cp1251::toUtf8(cp1251Text)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || c == '\\' || c == '|') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string numberText(double v)
{
    if (std::isnan(v)) return "nan";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string valueText(const TCalcValue& v)
{
    std::string out(1, v.Kind);
    switch (v.Kind) {
    case 'N': return out + " " + numberText(v.Num);
    case 'C': return out + " " + escaped(v.Str.view());
    case 'D': return out + " " + std::to_string(v.Date.Day) + "." + std::to_string(v.Date.Month) + "." + std::to_string(v.Date.Year);
    case 'T': return out + " " + std::to_string(v.Time.Hour) + ":" + std::to_string(v.Time.Minute) + ":" + std::to_string(v.Time.Second);
    default: return out;
    }
}

class CompilerCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        vars.SetVar("A", TCalcValue::number(3));
        vars.SetVar("B", TCalcValue::number(-2.5));
        vars.SetVar("C", TCalcValue::number(0));
        vars.SetVar("X", TCalcValue::number(1e-10));
        vars.SetVar("N1", TCalcValue::number(7));
        vars.SetVar(cp("Б"), TCalcValue::number(4));
        vars.SetVar("_Z", TCalcValue::number(1.5));
        vars.SetVar("S", TCalcValue::text("Abc"));
        vars.SetVar("T", TCalcValue::text(" x y "));
        vars.SetVar("E", TCalcValue::text(""));
        vars.SetVar("D1", TCalcValue::date({5, 3, 2024}));
        vars.SetVar("D2", TCalcValue::date({31, 12, 2023}));
        vars.SetVar("T1", TCalcValue::time({5, 7, 9}));
        vars.SetVar("T.F", TCalcValue::number(2));
        vars.SetVar("INF", TCalcValue::number(std::numeric_limits<double>::infinity()));
        vars.SetVar("NAN", TCalcValue::number(std::numeric_limits<double>::quiet_NaN()));
    }

    // The formula's results as one line of the table (without the formula).
    std::string results(const std::string& formula)
    {
        int err = 0;
        int pos = 0;
        std::string text;
        TOperand* f = nullptr;
        TCalcValue kind;
        calc.Compile(formula, err, pos, text, f, kind);
        const std::string prefix = CompileErrorText(err, "");
        EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << escaped(formula);
        std::string line = std::to_string(err) + " " + std::to_string(pos) + " " + kind.Kind + " " +
                           escaped(std::string_view(text).substr(prefix.size()));
        if (f == nullptr) return line;
        int evalErr = 0;
        TCalcValue value;
        calc.Evaluate(f, evalErr, value);
        calc.FreeFormula(f);
        return line + "|" + std::to_string(evalErr) + " " + valueText(value);
    }

    TGlobVars vars;
    TCalculator calc{vars};
};

std::string formulaHash(const std::string& f)
{
    char buf[20];
    std::snprintf(buf, sizeof buf, "%08" PRIx64, fnv1a(f) & 0xFFFFFFFFu);
    return buf;
}

} // namespace

TEST_F(CompilerCorpus, ResultsMatchTheCapturedTable)
{
    TFormulaGenerator gen(Seed);
    std::vector<std::string> lines;
    std::vector<std::string> formulas;
    for (int k = 0; k < LineCount; ++k) {
        formulas.push_back(gen.formula());
        lines.push_back(formulaHash(formulas.back()) + " " + results(formulas.back()));

    }
    for (int b = 0; b < BlockCount; ++b) {
        uint64_t h = fnv1a("");
        for (int k = 0; k < BlockSize; ++k) {
            const std::string f = gen.formula();
            h = fnv1a(f + "\n" + results(f) + "\n", h);
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "block %d %016" PRIx64, b, h);
        lines.push_back(buf);
    }
    ASSERT_TRUE(calc.Formulas().empty());

    if (const char* out = std::getenv("OKNA_CAPTURE_CORPUS")) {
        std::ofstream file(out, std::ios::binary);
        for (const std::string& line : lines) file << line << '\n';
        GTEST_SKIP() << "captured into " << out;
    }
    std::ifstream file(OKNA_COMPILER_CORPUS, std::ios::binary);
    ASSERT_TRUE(file) << OKNA_COMPILER_CORPUS;
    std::string expected;
    int failures = 0;
    for (std::size_t k = 0; k < lines.size() && failures < 20; ++k) {
        ASSERT_TRUE(std::getline(file, expected)) << "the table ends at line " << k + 1;
        if (expected == lines[k]) continue;
        ++failures;
        ADD_FAILURE() << "line " << k + 1 << (k < formulas.size() ? ": " + escaped(formulas[k]) : std::string())
                      << "\n expected: " << expected << "\n   actual: " << lines[k];
    }
    EXPECT_FALSE(std::getline(file, expected)) << "the table has more lines than the corpus";
}
