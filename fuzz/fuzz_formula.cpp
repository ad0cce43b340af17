// The formula compiler and calculator on arbitrary bytes: every line of the
// input (its part after the first "=", as description files write formulas)
// and the whole input are compiled over a store with variables of every
// kind, evaluated, evaluated again after the variables change their kinds,
// and freed. Nothing may crash, hang or leak.

#include "calc/formula/calculator.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

void setVariables(TGlobVars& vars, bool swapped)
{
    const TCalcValue values[] = {
        TCalcValue::number(3), TCalcValue::number(-2.5), TCalcValue::number(std::numeric_limits<double>::infinity()),
        TCalcValue::number(std::numeric_limits<double>::quiet_NaN()), TCalcValue::text("Abc"),
        TCalcValue::date({5, 3, 2024}), TCalcValue::time({5, 7, 9}),
    };
    const char* const names[] = {"A", "B", "INF", "NAN", "S", "D", "T"};
    constexpr std::size_t count = sizeof names / sizeof names[0];
    for (std::size_t k = 0; k < count; ++k) vars.SetVar(names[k], values[swapped ? (k + 3) % count : k]);
}

void compileAndRun(TCalculator& calc, std::string_view formula)
{
    int err = 0;
    int pos = 0;
    std::string text;
    TOperand* f = nullptr;
    TCalcValue kind;
    calc.Compile(formula, err, pos, text, f, kind);
    if (f == nullptr) return;
    TCalcValue value;
    calc.Evaluate(f, err, value);
    setVariables(calc.GlobVars(), true);
    calc.Evaluate(f, err, value);
    setVariables(calc.GlobVars(), false);
    calc.FreeFormula(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TGlobVars vars;
    TCalculator calc(vars);
    setVariables(vars, false);
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        const std::size_t eq = line.find('=');
        compileAndRun(calc, eq == std::string_view::npos ? line : line.substr(eq + 1));
        start = end + 1;
    }
    compileAndRun(calc, input);
    return 0;
}
