// The orders register on large databases, through the program's own window:
// the time to its first screen and its memory when the remembered order is
// the first of the list (no sort line), on 100 000 and 1 000 000 orders, and
// the time until the grid shows a remembered order at the end of the list,
// beside isql-fb fetching the same select into /dev/null in the same run.
//
// The driver makes the databases (schema, demo data, clients and orders
// generated inside the engine) and times each opening in a fresh process of
// its own (this program with --open), so that memory and caches are those of
// one start of the program. Prints per goal the figure and met / not met.

#include "orders/orders_register.h"
#include "db/db_create.h"
#include "db/query.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/settings_names.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

// The register's list without filter and sort line.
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

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs a program to its end; its standard output, or throws with what it
// wrote to its error output.
std::string run(std::vector<std::string> args, bool keepOutput = true)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path out = fs::temp_directory_path() / ("okna-bench-out-" + std::to_string(::getpid()));
    const fs::path err = fs::temp_directory_path() / ("okna-bench-err-" + std::to_string(::getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, keepOutput ? out.c_str() : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string text = keepOutput ? readFile(out) : std::string();
    const std::string errors = readFile(err);
    fs::remove(out);
    fs::remove(err);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed: " + errors);
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A program folder: settings.ini and Data/DataBase.fdb with `orders` orders.
struct Installation {
    fs::path folder;
    int firstCode = 0;   // of the list in the database's order
    int lastCode = 0;

    Installation(const fs::path& where, int orders, bool findLast) : folder(where)
    {
        fs::create_directories(folder / "Data");
        const std::string path = (folder / "Data" / "DataBase.fdb").string();
        // a thousand customers and the orders, made inside the engine
        const std::string generate =
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN\n"
            "  WHILE (i < 1000) DO BEGIN\n"
            "    INSERT INTO clients (name_client, addr, phones, is_myfirm) VALUES ('Клиент ' || :i,\n"
            "      'г. Москва, ул. Профсоюзная, д. ' || MOD(:i, 150), '+7 (495) 100-' || (1000 + :i), 0);\n"
            "    i = i + 1;\n"
            "  END\n"
            "END^\n"
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE first_client INTEGER; BEGIN\n"
            "  SELECT MIN(code_client) FROM clients WHERE is_myfirm = 0 INTO :first_client;\n"
            "  WHILE (i < " + std::to_string(orders) + ") DO BEGIN\n"
            "    INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order,\n"
            "      prim, addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)\n"
            "    VALUES (DATEADD(MOD(:i, 700) DAY TO DATE '2025-01-01'), DATEADD(MOD(:i, 700) + 14 DAY TO DATE "
            "'2025-01-01'),\n"
            "      :first_client + MOD(:i, 1000), 1, MOD(:i, 5) * 1000, 12345.67 + MOD(:i, 1000),\n"
            "      'Заказ по телефону, замер выполнен ' || :i,\n"
            "      'г. Москва, ул. Профсоюзная, д. ' || MOD(:i, 150) || ', кв. ' || MOD(:i, 300),\n"
            "      MOD(:i, 3), 450, MOD(:i, 2), 12.5, 0, :i, 1, 1.35);\n"
            "    i = i + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n";
        db::createDatabase(path, {cp1251Of(readFile(OKNA_SOURCE_DIR "/install/db/schema.sql")),
                                  cp1251Of(readFile(OKNA_SOURCE_DIR "/install/db/demo_data.sql")), cp1251Of(generate)});
        db::Database database;
        database.setFileName(path);
        db::Transaction transaction(database);
        db::Query q(database, transaction);
        q.setSql(kOrdersList);
        q.open(findLast ? db::Query::Fetch::All : db::Query::Fetch::OnDemand);
        firstCode = q.rows().at(0, "code_order").asInt();
        lastCode = q.rows().at(q.rowCount() - 1, "code_order").asInt();
        q.close();
        transaction.commit();
        std::ofstream(folder / "orders.sql") << kOrdersList << ";\n";
        std::ofstream(folder / "startup.sql") << "select 1 from rdb$database;\n";
    }
};

// Writes settings.ini: the windows' sizes and the remembered order.
void remember(const Installation& at, int code)
{
    std::ofstream ini(at.folder / "settings.ini", std::ios::binary);
    ini << cp1251Of("[Главное окно]\r\nleft=0\r\nTop=0\r\nWidth=1100\r\nHeight=720\r\n"
                    "[Окно заказов]\r\nleft=0\r\nTop=0\r\nWidth=1040\r\nHeight=520\r\nНомер заказа=")
        << code << "\r\n";
}

// One opening in a fresh process: "<seconds> <peak resident kB>".
std::pair<double, long> openRegister(const Installation& at)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::istringstream out(run({self, "--open", at.folder.string()}));
    double time = 0;
    long kb = 0;
    out >> time >> kb;
    return {time, kb};
}

double isql(const Installation& at, const char* script)
{
    const auto start = std::chrono::steady_clock::now();
    run({"/usr/bin/isql-fb", "-q", "-ch", "WIN1251", "-i", (at.folder / script).string(), "-o", "/dev/null",
         (at.folder / "Data" / "DataBase.fdb").string()},
        false);
    return seconds(std::chrono::steady_clock::now() - start);
}

long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// A box would wait for a person: the measurement fails instead.
class NoBoxes final : public msgbox::Responder {
public:
    int respond(const msgbox::Request& request) override
    {
        std::cerr << "message box: " << request.text << "\n";
        std::exit(2);
    }
};

// The child: the program's main window on the folder, then the orders
// register, timed until the grid shows the remembered order.
int openChild(int argc, char** argv, const std::string& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NoBoxes boxes;
    msgbox::setResponder(&boxes);
    TfrmMain mainWindow(QString::fromStdString(folder), nullptr);
    mainWindow.show();
    QCoreApplication::processEvents();
    const int remembered =
        mainWindow.Ini->ReadInteger(ini::ordersRegister::section, ini::ordersRegister::orderCode, 0);

    const auto start = std::chrono::steady_clock::now();
    auto* form = TMdiChild::open<TfrmOrders>();
    QCoreApplication::processEvents();
    form->Grid()->viewport()->repaint();
    const double time = seconds(std::chrono::steady_clock::now() - start);

    if (form->Field("code_order").asInt() != remembered || !form->Grid()->currentIndex().isValid()) {
        std::cerr << "the grid does not show order " << remembered << "\n";
        return 3;
    }
    std::printf("%.6f %ld\n", time, peakResidentKb());
    msgbox::setResponder(nullptr);
    return 0;
}

void goal(const char* name, const std::string& figure, const std::string& target, bool met)
{
    std::printf("%-58s %-28s %-14s %s\n", name, figure.c_str(), target.c_str(), met ? "met" : "not met");
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::string(argv[1]) == "--open")
            return openChild(argc, argv, argv[2]);

        std::string pattern = (fs::temp_directory_path() / "okna-bench-orders-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder");
        const fs::path scratch = pattern;
        struct Remove {
            fs::path p;
            ~Remove() { std::error_code e; fs::remove_all(p, e); }
        } removeScratch{scratch};

        std::printf("making the databases (100 000 and 1 000 000 orders)...\n");
        const Installation small(scratch / "100k", 100000, true);
        const Installation large(scratch / "1m", 1000000, false);

        std::vector<double> firstSmall, firstLarge, lastSmall, isqlSmall, isqlStartup;
        long peakLarge = 0;
        for (int i = 0; i < kRuns; ++i) {
            remember(small, small.firstCode);
            firstSmall.push_back(openRegister(small).first);
            remember(large, large.firstCode);
            const auto [time, kb] = openRegister(large);
            firstLarge.push_back(time);
            peakLarge = std::max(peakLarge, kb);
            remember(small, small.lastCode);
            lastSmall.push_back(openRegister(small).first);
            isqlSmall.push_back(isql(small, "orders.sql"));
            isqlStartup.push_back(isql(small, "startup.sql"));
        }
        const double t100k = median(firstSmall), t1m = median(firstLarge), last = median(lastSmall);
        const double whole = median(isqlSmall), startup = median(isqlStartup);

        std::printf("\nmedians of %d runs, each opening in a fresh process\n", kRuns);
        std::printf("first screen, remembered order first: 100 000 orders %.1f ms, 1 000 000 orders %.1f ms\n",
                    t100k * 1e3, t1m * 1e3);
        std::printf("remembered order last of 100 000: the register %.1f ms; isql-fb fetching the same select "
                    "%.1f ms, of which its start-up (attach, one-row select) %.1f ms\n\n",
                    last * 1e3, whole * 1e3, startup * 1e3);
        std::printf("%-58s %-28s %-14s %s\n", "goal", "figure", "target", "");
        goal("first screen independent of the number of orders", format("1M / 100k = %.2f", t1m / t100k),
             "<= 1.5", t1m <= 1.5 * t100k);
        goal("peak resident memory, first screen of 1 000 000 orders", format("%.1f MB", peakLarge / 1024.0),
             "< 100 MB", peakLarge < 100 * 1024);
        goal("remembered order last: register / isql-fb", format("%.2f", last / whole), "<= 1.0", last <= whole);
        std::printf("(register / isql-fb without its start-up: %.2f)\n", last / (whole - startup));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
