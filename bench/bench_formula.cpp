// Compile and evaluation speed of typical description-file formulas, beside
// muParser on the arithmetic ones. Prints the ratio ours / muParser.

#include "calc/formula/calculator.h"
#include "text/cp1251.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TCase {
    std::string Name;
    std::string Ours;
    std::string MuParser;   // empty: no counterpart
};

const std::vector<TCase> Cases = {
    {"arith4", "A*B+C*2-D/4", "A*B+C*2-D/4"},
    {"arith_groups", "(A+B)*(C-D)/2+A*0.5", "(A+B)*(C-D)/2+A*0.5"},
    {"sizes", "(W-2*60)*(H-2*60)/1000000", "(W-2*60)*(H-2*60)/1000000"},
    {"compare", "W>H", "W>H"},
    {"round_max", "ROUND(MAX(W,H)*1.5)", "rint(max(W,H)*1.5)"},
    {"concat", "'Окно '+TOSTR(W,0)+'x'+TOSTR(H,0)", ""},
};

std::string cp(const std::string& utf8)
{
    std::string out;
    cp1251::fromUtf8(utf8, out);
    return out;
}

struct TOurs {
    TGlobVars Vars;
    TCalculator Calc{Vars};
    TOurs()
    {
        Vars.SetVar("A", TCalcValue::number(3));
        Vars.SetVar("B", TCalcValue::number(5));
        Vars.SetVar("C", TCalcValue::number(7));
        Vars.SetVar("D", TCalcValue::number(11));
        Vars.SetVar("W", TCalcValue::number(1200));
        Vars.SetVar("H", TCalcValue::number(1450));
    }
    TOperand* compile(const std::string& expr)
    {
        int err = 0;
        int pos = 0;
        std::string text;
        TOperand* f = nullptr;
        TCalcValue kind;
        Calc.Compile(expr, err, pos, text, f, kind);
        if (err != 0) throw std::runtime_error("compile failed: " + expr);
        return f;
    }
};

struct TMu {
    double A = 3, B = 5, C = 7, D = 11, W = 1200, H = 1450;
    mu::Parser P;
    TMu()
    {
        P.DefineVar("A", &A);
        P.DefineVar("B", &B);
        P.DefineVar("C", &C);
        P.DefineVar("D", &D);
        P.DefineVar("W", &W);
        P.DefineVar("H", &H);
    }
};

void oursEval(benchmark::State& state, const std::string& expr)
{
    TOurs o;
    TOperand* f = o.compile(expr);
    int err = 0;
    TCalcValue v;
    for (auto _ : state) {
        o.Calc.Evaluate(f, err, v);
        benchmark::DoNotOptimize(v);
    }
}

void oursCompile(benchmark::State& state, const std::string& expr)
{
    TOurs o;
    for (auto _ : state) {
        TOperand* f = o.compile(expr);
        o.Calc.FreeFormula(f);
    }
}

void muEval(benchmark::State& state, const std::string& expr)
{
    TMu m;
    m.P.SetExpr(expr);
    m.P.Eval();
    for (auto _ : state) {
        double r = m.P.Eval();
        benchmark::DoNotOptimize(r);
    }
}

// muParser parses on the first Eval after SetExpr; that Eval is counted.
void muCompile(benchmark::State& state, const std::string& expr)
{
    TMu m;
    for (auto _ : state) {
        m.P.SetExpr(expr);
        double r = m.P.Eval();
        benchmark::DoNotOptimize(r);
    }
}

class TCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                NsPerIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> NsPerIteration;
};

} // namespace

int main(int argc, char** argv)
{
    // Medians of five runs each, since the machine may be busy.
    auto add = [](const std::string& name, auto fn, const std::string& expr) {
        benchmark::RegisterBenchmark(name.c_str(), fn, expr)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    for (const TCase& c : Cases) {
        std::string ours = cp(c.Ours);
        add("eval/ours/" + c.Name, oursEval, ours);
        if (!c.MuParser.empty()) add("eval/muparser/" + c.Name, muEval, c.MuParser);
        add("compile/ours/" + c.Name, oursCompile, ours);
        if (!c.MuParser.empty()) add("compile/muparser/" + c.Name, muCompile, c.MuParser);
    }
    benchmark::Initialize(&argc, argv);
    TCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-14s %-8s %12s %12s %8s\n", "formula", "stage", "ours ns", "muParser ns", "ours/mu");
    for (const TCase& c : Cases) {
        for (const char* stage : {"eval", "compile"}) {
            auto ours = collector.NsPerIteration.find(std::string(stage) + "/ours/" + c.Name);
            auto mu = collector.NsPerIteration.find(std::string(stage) + "/muparser/" + c.Name);
            if (ours == collector.NsPerIteration.end()) continue;
            if (mu == collector.NsPerIteration.end()) {
                std::printf("%-14s %-8s %12.1f %12s %8s\n", c.Name.c_str(), stage, ours->second, "-", "-");
            } else {
                std::printf("%-14s %-8s %12.1f %12.1f %8.2f\n", c.Name.c_str(), stage, ours->second, mu->second,
                            ours->second / mu->second);
            }
        }
    }
    return 0;
}
