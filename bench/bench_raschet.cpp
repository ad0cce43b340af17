// Product calculation of the demo range: creating the calculation (reading
// both description files) and calculating one position, per product, beside
// merely reading and splitting the same two files. Prints the ratio.

#include "text/cp1251_text.h"
#include "calc/product/desc_lines.h"
#include "calc/product/raschet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string DemoDir = OKNA_DEMO_RANGE_DIR;

struct TProductCase {
    const char* File;
    const char* Sizes;
};

const TProductCase Products[] = {
    {"okno1.001", "W=1300,H=1400"},
    {"okno2.001", "W=1500,H=1400,W1=750,W2=750"},
    {"dver.001", "W=900,H=2100,HN=700"},
};

const std::string& selection()
{
    static const std::string S = cp1251Text("\"ПРОФИЛЬ=KBE70\",\"СТЕКЛО=СП2\",\"ЦВЕТ=ЗД\"");
    return S;
}

void BM_Position(benchmark::State& State, const TProductCase& Product)
{
    const std::string ProductFile = DemoDir + "/wins/" + Product.File;
    for (auto _ : State) {
        TRaschet R(DemoDir + "/calc.exp", ProductFile, nullptr);
        R.Selections.SetText(selection());
        TWinDetList Details, Materials;
        double Area = 0, GlassArea = 0;
        std::string Glass;
        if (R.ErrorCode != 0 || R.Calculate(Product.Sizes, Details, Materials, Area, GlassArea, Glass) != 0) {
            State.SkipWithError("calculation failed");
            break;
        }
        benchmark::DoNotOptimize(Materials.Count());
    }
}

void BM_ReadAndSplit(benchmark::State& State, const TProductCase& Product)
{
    const std::string Files[2] = {DemoDir + "/calc.exp", DemoDir + "/wins/" + Product.File};
    for (auto _ : State) {
        std::size_t Parts = 0;
        for (const std::string& File : Files) {
            std::vector<std::string> Lines;
            ReadTextLines(File, Lines);
            for (const std::string& Line : Lines) {
                std::string Name, Value;
                SplitNameValue(StripComment(Line), Name, Value);
                Parts += Name.size() + Value.size();
            }
        }
        benchmark::DoNotOptimize(Parts);
    }
}

// Keeps each run's time beside printing it.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& R : Runs) Times[R.benchmark_name()] = R.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv)
{
    for (const TProductCase& P : Products) {
        benchmark::RegisterBenchmark((std::string("Position/") + P.File).c_str(), BM_Position, P)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("ReadAndSplit/") + P.File).c_str(), BM_ReadAndSplit, P)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    TRecordingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    std::printf("\nproduct        position, us   read+split, us   ratio (goal: position < 1000 us, ratio < 20)\n");
    for (const TProductCase& P : Products) {
        const auto Position = Reporter.Times.find(std::string("Position/") + P.File);
        const auto Split = Reporter.Times.find(std::string("ReadAndSplit/") + P.File);
        if (Position == Reporter.Times.end() || Split == Reporter.Times.end()) continue;
        std::printf("%-14s %12.1f %16.1f %8.1f\n", P.File, Position->second, Split->second,
                    Position->second / Split->second);
    }
    benchmark::Shutdown();
    return 0;
}
