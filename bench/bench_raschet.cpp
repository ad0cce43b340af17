// Product calculation beside the bare read of its files. A position is what
// the position dialog does: create the calculation (read and parse both
// description files), apply a selection and calculate once. The peer reads
// the same two files into lines and splits every line at its "=", which any
// reader of them must do. Products: the demo range, and products of 25, 50,
// 100 and 200 details generated here from the demo's kinds of detail (each
// with a size formula of its own). Prints the ratio position/read per
// product and one line per goal: the figure, the goal, met or not.

#include "calc/product/desc_lines.h"
#include "calc/product/raschet.h"
#include "text/cp1251.h"
#include "text/cp1251_text.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string DemoDir = OKNA_DEMO_RANGE_DIR;

struct TProductCase {
    std::string Name;
    std::string File;
    std::string Sizes;
    int Details;
};

// The details of the demo's two-sash window, each with one size formula of its own.
std::string generatedProduct(int details)
{
    static const char* const kinds[] = {
        "АРТИКУЛ='РАМА'\nНАИМЕНОВАНИЕ='Рама '+ПРОФНАЗВ+' ('+ЦВЕТ+')'\nКОЛИЧЕСТВО=1\nРАЗМЕР=[W-%],[H]\nДОП_ИД='ОТЛИВ'\n",
        "ИД='ИМПОСТ'\nНАИМЕНОВАНИЕ='Импост'\nКОЛИЧЕСТВО=1\nРАЗМЕР=[H-2*ШИР_РАМЫ-%]\n",
        "АРТИКУЛ='СТЕКЛОПАКЕТ'\nНАИМЕНОВАНИЕ='Стеклопакет '+_STEKLO\nКОЛИЧЕСТВО=1\n"
        "РАЗМЕР=[W1-ДЕЛЬТА_ГЛ-ДЕЛЬТА_ИМП-%],[H-2*ДЕЛЬТА_ГЛ]\nСТЕКЛО=ДА\n",
        "АРТИКУЛ='СТВОРКА'\nНАИМЕНОВАНИЕ='Створка поворотно-откидная'\nКОЛИЧЕСТВО=1\n"
        "РАЗМЕР=[W2-ДЕЛЬТА_СТВ-ДЕЛЬТА_ИМП+8-%],[H-2*ДЕЛЬТА_СТВ]\nДОП_ИД='ФУРН_ПО'\n",
        "СОСТАВ='ПОДОКОННИК'\nНАИМЕНОВАНИЕ='Подоконник '+TOSTR(ГЛУБ_ПДК,0)+' мм'\nКОЛИЧЕСТВО=1\nРАЗМЕР=[W+100-%]\n",
    };
    std::string text = "[ОКНО]\nОПИСАНИЕ=Изделие из многих деталей\nРАЗМЕРЫ=W H W1 W2\nПЛОЩАДЬ=W*H\n"
                       "[VARS]\nГЛУБ_ПДК=400\n";
    for (int k = 0; k < details; ++k) {
        std::string detail = kinds[k % 5];
        detail.replace(detail.find('%'), 1, std::to_string(k % 97));
        text += "[ДЕТАЛЬ]\n" + detail;
    }
    text += "[ДЕТАЛЬ]\nАРТИКУЛ=#МОНТАЖ\nКОЛИЧЕСТВО=1\n";
    std::string bytes;
    for (char c : cp1251Text(text)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::vector<TProductCase> products(const std::string& folder)
{
    std::vector<TProductCase> all = {
        {"okno1.001", DemoDir + "/wins/okno1.001", "W=1300,H=1400", 7},
        {"okno2.001", DemoDir + "/wins/okno2.001", "W=1500,H=1400,W1=750,W2=750", 7},
        {"dver.001", DemoDir + "/wins/dver.001", "W=900,H=2100,HN=700", 6},
    };
    for (int details : {25, 50, 100, 200}) {
        const std::string file = folder + "/gen" + std::to_string(details) + ".001";
        std::ofstream(file, std::ios::binary) << generatedProduct(details);
        all.push_back({"gen" + std::to_string(details), file, "W=1500,H=1400,W1=750,W2=750", details + 1});
    }
    return all;
}

const std::string& selection()
{
    static const std::string S = cp1251Text("\"ПРОФИЛЬ=KBE70\",\"СТЕКЛО=СП2\",\"ЦВЕТ=ЗД\"");
    return S;
}

void BM_Position(benchmark::State& State, const TProductCase& Product)
{
    for (auto _ : State) {
        TRaschet R(DemoDir + "/calc.exp", Product.File, nullptr);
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

void BM_Read(benchmark::State& State, const TProductCase& Product)
{
    const std::string Files[2] = {DemoDir + "/calc.exp", Product.File};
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

// Keeps the median of each benchmark beside printing it.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& R : Runs) {
            if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "min") {
                Times[R.run_name.function_name] = R.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(Runs);
    }
    double time(const std::string& Name) const
    {
        auto It = Times.find(Name);
        return It == Times.end() ? -1 : It->second;
    }
    std::map<std::string, double> Times;
};

void goal(const char* What, const std::string& Figure, const char* Target, bool Met)
{
    std::printf("GOAL %-52s %-26s goal %-10s %s\n", What, Figure.c_str(), Target, Met ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char** argv)
{
    std::string Folder = (std::filesystem::temp_directory_path() / "okna_bench_XXXXXX").string();
    if (::mkdtemp(Folder.data()) == nullptr) return 1;
    const std::vector<TProductCase> All = products(Folder);
    // The position and its peer alternate product by product, so that both
    // see the same load; the least processor time of nine runs, since the
    // machine may be shared.
    const auto least = [](const std::vector<double>& V) { return *std::min_element(V.begin(), V.end()); };
    for (const TProductCase& P : All) {
        benchmark::RegisterBenchmark(("Position/" + P.Name).c_str(), BM_Position, P)
            ->Unit(benchmark::kMicrosecond)->Repetitions(9)->ComputeStatistics("min", least)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Read/" + P.Name).c_str(), BM_Read, P)
            ->Unit(benchmark::kMicrosecond)->Repetitions(9)->ComputeStatistics("min", least)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    TRecordingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder);

    std::printf("\n%-12s %8s %14s %12s %8s %14s\n", "product", "details", "position, us", "read, us", "ratio",
                "us per detail");
    double Worst = 0;
    std::string WorstName;
    for (const TProductCase& P : All) {
        const double Position = Reporter.time("Position/" + P.Name);
        const double Read = Reporter.time("Read/" + P.Name);
        if (Position < 0 || Read < 0) continue;
        std::printf("%-12s %8d %14.1f %12.1f %8.2f %14.2f\n", P.Name.c_str(), P.Details, Position,
                    Read, Position / Read, Position / P.Details);
        if (Position / Read > Worst) {
            Worst = Position / Read;
            WorstName = P.Name;
        }
    }
    std::printf("(processor time, the least of nine runs; read: both files read into lines and every line split\n"
                " at its \"=\")\n\n");
    char Figure[64];
    std::snprintf(Figure, sizeof Figure, "worst %.2fx (%s)", Worst, WorstName.c_str());
    goal("position / bare read of its files, every product", Figure, "<= 5x", Worst > 0 && Worst <= 5);
    const double T50 = Reporter.time("Position/gen50");
    const double T200 = Reporter.time("Position/gen200");
    if (T50 > 0 && T200 > 0) {
        std::snprintf(Figure, sizeof Figure, "%.2fx", T200 / T50);
        goal("linear in details: 200 details / 50 details (linear: 4)", Figure, "<= 4.8x", T200 / T50 <= 4.8);
    }
    return 0;
}
