// Speed of the formula language beside muParser on the same expressions:
//   eval     a compiled formula evaluated again and again (a product's sizes
//            are evaluated many times over one compile);
//   run      what the program does with most formulas: compile, evaluate
//            once, free (muParser: SetExpr and the first Eval, which parses);
//   compile  compile and free alone (muParser cannot parse without its first
//            evaluation, so its "run" is the peer of both).
// Long formulas of 100, 400 and 1600 terms show how compiling grows with the
// length. Prints the ratios ours/muParser and one line per goal: the figure,
// the goal, met or not.

#include "calc/formula/calculator.h"
#include "text/cp1251.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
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

// Terms of products and quotients of the variables, joined by "+" and "-".
std::string longFormula(int terms)
{
    static const char* const pieces[] = {"A*2", "B/4", "(C-D)*W", "H*0.5", "7", "W/(H+1)", "A*B-C", "D"};
    std::string f;
    for (int k = 0; k < terms; ++k) {
        if (k > 0) f += k % 3 == 0 ? "-" : "+";
        f += pieces[k % 8];
    }
    return f;
}

std::vector<TCase> cases()
{
    std::vector<TCase> c = {
        {"arith4", "A*B+C*2-D/4", "A*B+C*2-D/4"},
        {"arith_groups", "(A+B)*(C-D)/2+A*0.5", "(A+B)*(C-D)/2+A*0.5"},
        {"sizes", "(W-2*60)*(H-2*60)/1000000", "(W-2*60)*(H-2*60)/1000000"},
        {"compare", "W>H", "W>H"},
        {"round_max", "ROUND(MAX(W,H)*1.5)", "rint(max(W,H)*1.5)"},
        {"concat", "'Окно '+TOSTR(W,0)+'x'+TOSTR(H,0)", ""},
    };
    for (int terms : {100, 400, 1600}) {
        const std::string f = longFormula(terms);
        c.push_back({"long" + std::to_string(terms), f, f});
    }
    return c;
}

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

void oursRun(benchmark::State& state, const std::string& expr)
{
    TOurs o;
    int err = 0;
    TCalcValue v;
    for (auto _ : state) {
        TOperand* f = o.compile(expr);
        o.Calc.Evaluate(f, err, v);
        benchmark::DoNotOptimize(v);
        o.Calc.FreeFormula(f);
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

// muParser parses on the first Eval after SetExpr.
void muRun(benchmark::State& state, const std::string& expr)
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
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
                NsPerIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double ns(const std::string& name) const
    {
        auto it = NsPerIteration.find(name);
        return it == NsPerIteration.end() ? -1 : it->second;
    }
    std::map<std::string, double> NsPerIteration;
};

void goal(const char* what, const std::string& figure, const char* target, bool met)
{
    std::printf("GOAL %-58s %-28s goal %-14s %s\n", what, figure.c_str(), target, met ? "met" : "NOT MET");
}

std::string format(const char* fmt, double a, const std::string& s = {})
{
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, s.c_str());
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<TCase> all = cases();
    // The least processor time of nine runs each, since the machine may be
    // shared. The engines alternate case by case, so that both see the same load.
    auto add = [](const std::string& name, auto fn, const std::string& expr) {
        benchmark::RegisterBenchmark(name.c_str(), fn, expr)
            ->Repetitions(9)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    };
    for (const TCase& c : all) {
        const std::string ours = cp(c.Ours);
        for (const char* stage : {"eval", "run"}) {
            const bool eval = std::string(stage) == "eval";
            add(std::string(stage) + "/ours/" + c.Name, eval ? oursEval : oursRun, ours);
            if (!c.MuParser.empty()) add(std::string(stage) + "/muparser/" + c.Name, eval ? muEval : muRun, c.MuParser);
        }
        add("compile/ours/" + c.Name, oursCompile, ours);
    }
    benchmark::Initialize(&argc, argv);
    TCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    mu::Parser version;
    std::printf("\nours: this build (%s); peer: muParser %s, Debian's package, built -O2\n", OKNA_BUILD_FLAGS,
                version.GetVersion().c_str());
    std::printf("processor time per call, the least of nine runs\n");
    std::printf("%-14s %-8s %12s %12s %10s\n", "formula", "stage", "ours ns", "muParser ns", "ours/mu(-O2)");
    double worstEval = 0;
    std::string worstName;
    for (const TCase& c : all) {
        for (const char* stage : {"eval", "run", "compile"}) {
            const double ours = collector.ns(std::string(stage) + "/ours/" + c.Name);
            const double mu = collector.ns(std::string(stage == std::string("compile") ? "run" : stage) +
                                           "/muparser/" + c.Name);
            if (ours < 0) continue;
            if (mu < 0) {
                std::printf("%-14s %-8s %12.1f %12s %10s\n", c.Name.c_str(), stage, ours, "-", "-");
                continue;
            }
            std::printf("%-14s %-8s %12.1f %12.1f %10.2f\n", c.Name.c_str(), stage, ours, mu, ours / mu);
            if (std::string(stage) == "eval" && ours / mu > worstEval) {
                worstEval = ours / mu;
                worstName = c.Name;
            }
        }
    }
    std::printf("(compile: muParser's column is its run, the parse with its first evaluation)\n\n");

    if (worstEval > 0) {
        goal("evaluation, every formula, vs muParser (-O2)", format("worst %.2fx (%s)", worstEval, worstName),
             "<= 1.00x", worstEval <= 1.0);
    }
    // Linear: the time per term stays; a compile quadratic in the length
    // takes 16 times as long per term at 1600 terms as at 100. The tree of a
    // long formula outgrows the processor's caches, which costs a little per
    // term by itself.
    const double c100 = collector.ns("compile/ours/long100");
    const double c1600 = collector.ns("compile/ours/long1600");
    if (c100 > 0 && c1600 > 0) {
        const double perTerm = (c1600 / 1600) / (c100 / 100);
        char figure[64];
        std::snprintf(figure, sizeof figure, "%.2fx (whole: %.1fx for 16x)", perTerm, c1600 / c100);
        goal("compile time per term, 1600 terms / 100 terms", figure, "<= 2.00x", perTerm <= 2.0);
    }
    const double r1600 = collector.ns("run/ours/long1600");
    const double m1600 = collector.ns("run/muparser/long1600");
    if (r1600 > 0 && m1600 > 0) {
        goal("1600-term formula, compile+eval+free vs muParser (-O2)", format("%.2fx", r1600 / m1600), "<= 1.00x",
             r1600 / m1600 <= 1.0);
    }
    return 0;
}
