// The orders list of the orders register, 100 000 orders joined with their
// clients, fetched whole: through the program's database layer against
// isql-fb running the same select into /dev/null, in the same run, on a
// scratch copy of the installation database (schema and demo data). Both
// open the database, fetch every row and close it. Prints the ratio.

#include "text/cp1251.h"
#include "db/db_create.h"
#include "db/query.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kOrders = 100000;

// The select of the orders register without filter and sort line.
const char* const kOrdersList =
    "select o.NumDoc, o.isCredit, o.plos, o.mont, o.total_mont, o.isMont, c.code_client, o.code_order, "
    "o.date_order, o.date_complite, c.name_client, c.phones, o.summa_opl, o.summa_order, o.prim, o.AddrDest, "
    "o.Status_order\nfrom orders o, clients c\nwhere o.code_client=c.code_client\n";

std::string cp1251Of(const std::string& utf8)
{
    std::string out;
    if (!cp1251::fromUtf8(utf8, out))
        throw std::runtime_error("not code page 1251: " + utf8);
    return out;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Scratch {
    fs::path folder;
    std::string database;
    std::string script;   // for isql-fb

    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "okna-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder");
        folder = pattern;
        database = (folder / "DataBase.fdb").string();
        db::createDatabase(database, {cp1251Of(readFile(OKNA_SOURCE_DIR "/install/db/schema.sql")),
                                      cp1251Of(readFile(OKNA_SOURCE_DIR "/install/db/demo_data.sql"))});
        db::Database db;
        db.setFileName(database);
        db::Transaction tr(db);
        db::Query q(db, tr);
        q.setSql("insert into orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, "
                 "prim, addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2) "
                 "values (:d, :d2, :client, 1, :paid, :sum, :prim, :addr, :status, 450, :i2, 12.5, 0, :i, 1, 1.35)");
        const std::string note = cp1251Of("Заказ по телефону, замер выполнен ");
        const std::string street = cp1251Of("г. Москва, ул. Профсоюзная, д. ");
        for (int i = 0; i < kOrders; ++i) {
            q.param("d").setDate(TDateRec{1 + i % 28, 1 + i % 12, 2025 + i % 2});
            q.param("d2").setDate(TDateRec{1 + (i + 13) % 28, 1 + i % 12, 2025 + i % 2});
            q.param("client").setInt(3 + i % 2);
            q.param("paid").setCents(i % 5 * 100000);
            q.param("sum").setCents(1234567 + i % 1000 * 100);
            q.param("prim").setText(note + std::to_string(i));
            q.param("addr").setText(street + std::to_string(i % 150) + ", " + std::to_string(i % 300));
            q.param("status").setInt(i % 3);
            q.param("i2").setInt(i % 2);
            q.param("i").setInt(i);
            q.exec();
        }
        if (!tr.commit())
            throw std::runtime_error(tr.lastError());
        script = (folder / "orders.sql").string();
        std::ofstream(script) << kOrdersList << ";\n";
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Scratch* scratch = nullptr;

void layer(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        db::Database database;
        database.setFileName(scratch->database);
        db::Transaction transaction(database);
        db::Query query(database, transaction);
        query.setSql(kOrdersList);
        query.open();
        rows = query.rowCount();
        benchmark::DoNotOptimize(query.rows());
        transaction.commit();
    }
    if (rows != kOrders + 1)
        state.SkipWithError("wrong number of rows");
    state.counters["rows"] = static_cast<double>(rows);
}

void isql(benchmark::State& state)
{
    std::string program = "/usr/bin/isql-fb";
    std::string quiet = "-q", charset = "-ch", win1251 = "WIN1251", input = "-i", output = "-o", null = "/dev/null";
    char* argv[] = {program.data(), quiet.data(), charset.data(), win1251.data(), input.data(),
                    scratch->script.data(), output.data(), null.data(), scratch->database.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start isql-fb");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("isql-fb failed");
            break;
        }
    }
}

// Keeps the mean real time of each benchmark for the ratio.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(layer)->Name("orders_list/layer")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(isql)->Name("orders_list/isql-fb")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Scratch data;   // sets up the embedded engine's environment, which isql-fb inherits
    scratch = &data;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = 0, theirs = 0;
    for (const auto& [name, time] : reporter.seconds) {
        if (name.starts_with("orders_list/layer"))
            ours = time;
        else if (name.starts_with("orders_list/isql-fb"))
            theirs = time;
    }
    if (ours > 0 && theirs > 0)
        std::printf("ratio layer / isql-fb: %.2f (goal: at most 1.5)\n", ours / theirs);
    benchmark::Shutdown();
    return 0;
}
