// The orders list of the orders register, 100 000 orders joined with their
// clients, fetched whole through the program's database layer against the
// floor of a raw fetch of the same select through Firebird's own interface
// (rows fetched into the output message, nothing read from it), and
// isql-fb running it into /dev/null, on a scratch database of generated
// orders.
//
// Two figures, each a median: the first fetch in a fresh process (engine
// start, attach, prepare and every row; one process per run, the layer's and
// the raw runs taking turns), and warm fetches, the list opened again as a
// register refreshes it (the statement stays prepared), the layer and the
// raw fetch alternating in one process so that both see the same machine
// load. Prints per goal the
// figure, the target and met / not met.

#include "bench_support.h"

#include "db/firebird_env.h"
#include "db/query.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using bench::format;
using bench::median;
using bench::seconds;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kOrders = 100000;
constexpr int kRuns = 7;         // fresh processes per path
constexpr int kWarmRounds = 9;   // warm fetches per path
constexpr double kGoal = 1.3;    // layer / raw API

// The list through the program's layer as a register shows it: one
// connection, transaction and query for the run; each fetch sets the same
// text again (the prepared statement stays) and opens the list anew.
class LayerFetch {
public:
    explicit LayerFetch(const std::string& file) { database_.setFileName(file); }
    std::size_t fetch()
    {
        query_.setSql(bench::kOrdersList);
        query_.open();
        return query_.rowCount();
    }

private:
    db::Database database_;
    db::Transaction transaction_{database_};
    db::Query query_{database_, transaction_};
};

// The same on Firebird's interface alone, connected as the layer connects
// (WIN1251, dialect 3, the same transaction parameters), the statement
// prepared once: each fetch opens a cursor and fetches every row into the
// output message.
class RawFetch {
public:
    explicit RawFetch(const std::string& file) : master_(preparedMaster(file))
    {
        Firebird::IUtil* util = master_->getUtilInterface();
        Firebird::IXpbBuilder* dpb = util->getXpbBuilder(&status_, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status_, isc_dpb_lc_ctype, "WIN1251");
        dpb->insertTag(&status_, isc_dpb_utf8_filename);
        provider_ = master_->getDispatcher();
        attachment_ = provider_->attachDatabase(&status_, file.c_str(), dpb->getBufferLength(&status_),
                                                dpb->getBuffer(&status_));
        dpb->dispose();
        Firebird::IXpbBuilder* tpb = util->getXpbBuilder(&status_, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status_, isc_tpb_concurrency);
        tpb->insertTag(&status_, isc_tpb_wait);
        tpb->insertTag(&status_, isc_tpb_write);
        tpb->insertInt(&status_, isc_tpb_lock_timeout, db::kLockTimeoutSeconds);
        transaction_ = attachment_->startTransaction(&status_, tpb->getBufferLength(&status_), tpb->getBuffer(&status_));
        tpb->dispose();
    }
    ~RawFetch()
    {
        if (output_)
            output_->release();
        if (statement_)
            statement_->free(&status_);
        transaction_->commit(&status_);
        attachment_->detach(&status_);
        provider_->release();
        status_.dispose();
    }
    RawFetch(const RawFetch&) = delete;
    RawFetch& operator=(const RawFetch&) = delete;

    std::size_t fetch()
    {
        if (!statement_) {
            const std::string sql = bench::kOrdersList;
            statement_ = attachment_->prepare(&status_, transaction_, static_cast<unsigned>(sql.size()), sql.c_str(), 3,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            output_ = statement_->getOutputMetadata(&status_);
            message_.resize(output_->getMessageLength(&status_));
        }
        Firebird::IResultSet* cursor = statement_->openCursor(&status_, transaction_, nullptr, nullptr, output_, 0);
        std::size_t rows = 0;
        while (cursor->fetchNext(&status_, message_.data()) == Firebird::IStatus::RESULT_OK)
            ++rows;
        cursor->close(&status_);
        return rows;
    }

private:
    static Firebird::IMaster* preparedMaster(const std::string& file)
    {
        fbenv::prepare(file);
        return Firebird::fb_get_master_interface();
    }

    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper status_{master_->getStatus()};
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* output_ = nullptr;
    std::vector<unsigned char> message_;
};

template <typename Fetch>
std::pair<double, std::size_t> timed(Fetch& fetch)
{
    const auto start = Clock::now();
    const std::size_t rows = fetch.fetch();
    return {seconds(Clock::now() - start), rows};
}

// Child: the first fetch of a fresh process, engine start and attach
// included: "<seconds> <rows>".
int firstChild(const std::string& path, const std::string& file)
{
    const auto start = Clock::now();
    std::size_t rows = 0;
    if (path == "layer") {
        LayerFetch layer(file);
        rows = layer.fetch();
        std::printf("%.6f %zu\n", seconds(Clock::now() - start), rows);
    } else {
        RawFetch raw(file);
        rows = raw.fetch();
        std::printf("%.6f %zu\n", seconds(Clock::now() - start), rows);
    }
    return 0;
}

// Child: warm fetches, the layer's and the raw ones alternating after one of
// each untimed: a line "<layer seconds> <raw seconds> <layer rows> <raw rows>"
// per round.
int warmChild(const std::string& file, int rounds)
{
    LayerFetch layer(file);
    RawFetch raw(file);
    layer.fetch();
    raw.fetch();
    for (int i = 0; i < rounds; ++i) {
        std::pair<double, std::size_t> a, b;
        if (i % 2 == 0) {
            a = timed(layer);
            b = timed(raw);
        } else {
            b = timed(raw);
            a = timed(layer);
        }
        std::printf("%.6f %.6f %zu %zu\n", a.first, b.first, a.second, b.second);
    }
    return 0;
}

// The layer's and the floor's times of runs made back to back, and the
// ratio of each pair: its median is the figure, robust to the load of a
// shared machine that both runs of a pair see alike.
struct Paired {
    std::vector<double> ours, floor, ratio;

    void add(double layer, double raw)
    {
        ours.push_back(layer);
        floor.push_back(raw);
        ratio.push_back(layer / raw);
    }
    double figure() const { return median(ratio); }
    void print() const
    {
        std::printf("  medians: layer %.1f ms, raw API %.1f ms; layer / raw API of each pair %.2f (%.2f .. %.2f)\n",
                    median(ours) * 1e3, median(floor) * 1e3, figure(), *std::min_element(ratio.begin(), ratio.end()),
                    *std::max_element(ratio.begin(), ratio.end()));
    }
};

// Every fetch must bring the same rows: the first sets the number.
void checkRows(std::size_t& expected, std::size_t fetched)
{
    if (expected == 0 && fetched >= static_cast<std::size_t>(kOrders))
        expected = fetched;
    if (fetched != expected)
        throw std::runtime_error("the fetches disagree on the rows: " + std::to_string(fetched) + " against "
                                 + std::to_string(expected));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 3 && args[0] == "--first")
            return firstChild(args[1], args[2]);
        if (args.size() == 3 && args[0] == "--warm")
            return warmChild(args[1], std::stoi(args[2]));
        if (!args.empty()) {
            std::cerr << "usage: bench_database [--first layer|raw FILE | --warm FILE ROUNDS]\n";
            return 2;
        }

        const bench::ScratchFolder scratch("okna-bench-database");
        const std::string file = (scratch.path() / "DataBase.fdb").string();
        const std::string select = (scratch.path() / "orders.sql").string();
        const std::string startup = (scratch.path() / "startup.sql").string();
        std::printf("making the database (%d orders)...\n", kOrders);
        bench::makeOrdersDatabase(file, kOrders);
        std::ofstream(select) << bench::kOrdersList << ";\n";
        std::ofstream(startup) << "select 1 from rdb$database;\n";

        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        Paired first, warm;
        std::vector<double> isqlSelect, isqlStartup;
        std::size_t rows = 0;
        auto firstFetch = [&](const char* path) {
            std::istringstream out(bench::run({self, "--first", path, file}));
            double time = 0;
            std::size_t fetched = 0;
            out >> time >> fetched;
            checkRows(rows, fetched);
            return time;
        };
        for (int i = 0; i < kRuns; ++i) {
            double ours = 0, floor = 0;
            if (i % 2 == 0) {
                ours = firstFetch("layer");
                floor = firstFetch("raw");
            } else {
                floor = firstFetch("raw");
                ours = firstFetch("layer");
            }
            first.add(ours, floor);
            isqlSelect.push_back(bench::isqlSeconds(file, select));
            isqlStartup.push_back(bench::isqlSeconds(file, startup));
        }
        std::istringstream rounds(bench::run({self, "--warm", file, std::to_string(kWarmRounds)}));
        for (double ours = 0, floor = 0; rounds >> ours >> floor;) {
            std::size_t fetchedOurs = 0, fetchedFloor = 0;
            rounds >> fetchedOurs >> fetchedFloor;
            checkRows(rows, fetchedOurs);
            checkRows(rows, fetchedFloor);
            warm.add(ours, floor);
        }
        if (warm.ratio.size() != kWarmRounds)
            throw std::runtime_error("the warm fetches did not all run");

        const double isqlWhole = median(isqlSelect), isqlStart = median(isqlStartup);
        std::printf("\norders list: %zu rows of 17 columns\n", rows);
        std::printf("first fetch in a fresh process (engine start, attach, prepare, every row), %d processes each:\n",
                    kRuns);
        first.print();
        std::printf("warm fetch, the list opened again (prepared statement kept, every row), %d rounds in one "
                    "process:\n",
                    kWarmRounds);
        warm.print();
        std::printf("isql-fb, medians of %d runs: start-up (attach, one-row select) %.1f ms; the select into /dev/null "
                    "%.1f ms, %.1f ms without its start-up\n\n",
                    kRuns, isqlStart * 1e3, isqlWhole * 1e3, (isqlWhole - isqlStart) * 1e3);

        const std::string target = format("<= %.2f", kGoal);
        bench::goalHeader();
        bench::goal("orders list, warm: layer / raw API", format("%.2f", warm.figure()), target,
                    warm.figure() <= kGoal);
        bench::goal("orders list, first fetch in a fresh process: layer / raw", format("%.2f", first.figure()), target,
                    first.figure() <= kGoal);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const Firebird::FbException& e) {
        char text[2048];
        Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::cerr << text << "\n";
        return 1;
    }
}
