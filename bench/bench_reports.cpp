// The three period reports of the menu "Отчеты" on databases of 1 000, 10 000
// and 100 000 stored orders, each holding the same 1 000 orders in the
// reported month (the others completed before or after it), each order with
// one position of a demo product and its materials. Per size and report: the
// database part alone (gatherPeriodReport: the orders and the materials) and
// the whole report as the menu makes it (gather, fill, save; the closing
// question answered No), and Firebird's plans of both statements. The rows
// gathered must be the same at every size. Times are processor time, the
// median of several runs. Goal: each report at 100 000 stored orders within
// 1.5 × its time at 1 000. Each size is measured in a process of its own (a
// process serves the databases of one folder).

#include "document_bench.h"

#include "db/query.h"
#include "documents/period_reports.h"
#include "forms/field_text.h"

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kInPeriod = 1000;
constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kRuns = 7;
const QDate kFrom(2030, 3, 1);
const QDate kTo(2030, 3, 31);

struct Report {
    const char* Name;
    const char* Template;
    bool ForNeed, IncludeInWork;
};

const Report kReports[] = {
    {"orders report", "Отчет по заказам за период.docx", false, false},
    {"material requirement", "Потребность в материалах за период.docx", true, true},
    {"write-off act", "Акт на списание.docx", false, false},
};

// The stored orders, in the order of their dates: those completed before the
// month (40 a day), the month's 1 000, those completed after it. An order's
// sum and status depend on its place in the month alone, so that the month
// reads alike at every size. Numbers 0 and on (the demo installation's
// register opens on number 500).
std::string ordersScript(int stored)
{
    const int before = (stored - kInPeriod) / 2;
    return "SET TERM ^ ;\n"
           "EXECUTE BLOCK AS\n"
           "  DECLARE i INTEGER = 0; DECLARE k INTEGER; DECLARE o INTEGER; DECLARE p INTEGER;\n"
           "  DECLARE d DATE; DECLARE client INTEGER; DECLARE first_pos INTEGER; DECLARE template_pos INTEGER;\n"
           "  DECLARE prod INTEGER;\n"
           "BEGIN\n"
           "  SELECT MIN(code_client) FROM clients WHERE is_myfirm = 0 INTO :client;\n"
           "  SELECT MIN(code_pos) FROM orderdetail INTO :first_pos;\n"
           "  WHILE (i < " + std::to_string(stored) + ") DO BEGIN\n"
           "    k = i - " + std::to_string(before) + ";\n"
           "    IF (k < 0) THEN d = DATEADD(-1 - (-1 - k) / 40 DAY TO DATE '2030-03-01');\n"
           "    ELSE IF (k < " + std::to_string(kInPeriod) + ") THEN d = DATEADD(k * 31 / " + std::to_string(kInPeriod) +
           " DAY TO DATE '2030-03-01');\n"
           "    ELSE d = DATEADD(1 + (k - " + std::to_string(kInPeriod) + ") / 40 DAY TO DATE '2030-03-31');\n"
           "    INSERT INTO orders (date_order, date_complite, code_client, status_order, summa_order, mont, k1, k2,\n"
           "      numdoc)\n"
           "    VALUES (DATEADD(-14 DAY TO :d), :d, :client, MOD(:k + 3000000, 3), 10000 + MOD(:k + 3000000, 997),\n"
           "      450, 1, 1.35, :i)\n"
           "    RETURNING code_order INTO :o;\n"
           "    template_pos = first_pos + MOD(:k + 3000000, 3);\n"
           "    SELECT code_prod FROM orderdetail WHERE code_pos = :template_pos INTO :prod;\n"
           "    INSERT INTO orderdetail (code_order, code_prod, qty) VALUES (:o, :prod, 1 + MOD(:k + 3000000, 4))\n"
           "    RETURNING code_pos INTO :p;\n"
           "    INSERT INTO positions (code_pos, code_material, qty)\n"
           "    SELECT :p, code_material, qty FROM positions WHERE code_pos = :template_pos;\n"
           "    i = i + 1;\n"
           "  END\n"
           "END^\n"
           "SET TERM ; ^\n";
}

// Firebird's plan of a statement on one line.
std::string planOf(db::Query& q, const std::string& sql)
{
    q.setSql(sql);
    std::string plan;
    for (const char c : q.plan()) {
        if (c != '\n') plan += c;
        else if (!plan.empty()) plan += ' ';
    }
    return plan;
}

// The gathered rows as texts, to compare sizes.
std::vector<std::string> rowsOf(const docs::PeriodReportData& data)
{
    std::vector<std::string> rows;
    for (const db::Value& sum : data.Sums) rows.push_back(db::defaultText(sum));
    for (const docs::ReportMaterial& m : data.Materials) {
        rows.push_back(db::defaultText(m.Art) + "|" + db::defaultText(m.Name) + "|" + db::defaultText(m.Price) + "|" +
                       db::defaultText(m.Norma) + "|" + db::defaultText(m.Kol));
    }
    return rows;
}

struct Figures {
    double gather = 0, whole = 0;   // seconds
    std::size_t orders = 0, materials = 0;
    std::size_t rows = 0;           // a hash of the rows gathered
};

std::size_t hashOf(const std::vector<std::string>& rows)
{
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    return std::hash<std::string>{}(all);
}

// One size: its installation, its main window, the three reports timed in turn.
std::vector<Figures> measure(int stored)
{
    const double madeAt = bench::processorSeconds();
    const DemoInstallation at(ordersScript(stored), "[Коэффициенты]\r\nКурс=1\r\nРентабельность=1,35\r\n");
    std::printf("%d stored orders (made in %.1f s of processor time)\n", stored, bench::processorSeconds() - madeAt);
    TfrmMain mainWindow(QString::fromStdString(at.folder.string()), nullptr);
    docs::StatementPool pool(mainWindow.IBDatabase, mainWindow.IBTransaction);
    for (const Report& r : kReports) {
        if (&r == &kReports[2]) break;   // the write-off act runs the orders report's statements
        db::Query q(mainWindow.IBDatabase, mainWindow.IBTransaction);
        std::printf("  %s, orders:    %s\n", r.Name, planOf(q, docs::periodOrdersSql(r.ForNeed, r.IncludeInWork)).c_str());
        std::printf("  %s, materials: %s\n", r.Name,
                    planOf(q, docs::periodMaterialsSql(r.ForNeed, r.IncludeInWork)).c_str());
    }

    const std::string templates = at.folder.string() + "/docs/templates/";
    const std::string output = at.folder.string() + "/docs/report.docx";
    std::vector<std::vector<double>> gathers(std::size(kReports)), wholes(std::size(kReports));
    std::vector<Figures> figures(std::size(kReports));
    for (int run = 0; run < kRuns + 2; ++run) {
        for (std::size_t i = 0; i < std::size(kReports); ++i) {
            const Report& r = kReports[i];
            double start = bench::processorSeconds();
            const docs::PeriodReportData data = docs::gatherPeriodReport(pool, kFrom, kTo, r.ForNeed, r.IncludeInWork);
            const double gather = bench::processorSeconds() - start;
            start = bench::processorSeconds();
            docs::OrderPeriodReport(bench::cp1251Of(templates + r.Template), bench::cp1251Of(output), kFrom, kTo,
                                    r.ForNeed, r.IncludeInWork);
            const double whole = bench::processorSeconds() - start;
            if (run < 2) continue;   // warming up
            gathers[i].push_back(gather);
            wholes[i].push_back(whole);
            figures[i].rows = hashOf(rowsOf(data));
            figures[i].orders = data.Sums.size();
            figures[i].materials = data.Materials.size();
        }
    }
    for (std::size_t i = 0; i < std::size(kReports); ++i) {
        figures[i].gather = bench::median(gathers[i]);
        figures[i].whole = bench::median(wholes[i]);
        std::printf("  %-22s %4zu orders, %3zu material rows: database %8.2f ms, whole report %8.2f ms\n",
                    kReports[i].Name, figures[i].orders, figures[i].materials, figures[i].gather * 1e3,
                    figures[i].whole * 1e3);
    }
    mainWindow.IBTransaction.commit();
    return figures;
}

// The child: one size measured; its figures on the last line of its output.
int sizeChild(int argc, char** argv, int stored)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerNo boxes;
    const std::vector<Figures> figures = measure(stored);
    std::printf("=");
    for (const Figures& f : figures)
        std::printf(" %.9f %.9f %zu %zu %zu", f.gather, f.whole, f.orders, f.materials, f.rows);
    std::printf("\n");
    return 0;
}

// One size in a fresh process: its lines shown, its figures read back.
std::vector<Figures> measureInChild(int stored)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::istringstream out(bench::run({self, "--size", std::to_string(stored)}));
    std::vector<Figures> figures(std::size(kReports));
    for (std::string line; std::getline(out, line);) {
        if (line.empty() || line[0] != '=') {
            std::printf("%s\n", line.c_str());
            continue;
        }
        std::istringstream values(line.substr(1));
        for (Figures& f : figures) values >> f.gather >> f.whole >> f.orders >> f.materials >> f.rows;
        if (!values) throw std::runtime_error("the measurement of " + std::to_string(stored) + " orders gave no figures");
    }
    if (figures.front().orders == 0) throw std::runtime_error("the measurement of " + std::to_string(stored) + " orders failed");
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::string(argv[1]) == "--size") return sizeChild(argc, argv, std::stoi(argv[2]));
        std::setvbuf(stdout, nullptr, _IOLBF, 0);   // the sizes take minutes: show each as it comes
        std::printf("The month 01.03.2030-31.03.2030 holds the same %d orders at every size; medians of %d runs, "
                    "processor time\n",
                    kInPeriod, kRuns);
        std::vector<std::vector<Figures>> bySize;
        for (const int stored : kSizes) {
            bySize.push_back(measureInChild(stored));
            for (std::size_t i = 0; i < std::size(kReports); ++i) {
                if (bySize.back()[i].rows != bySize.front()[i].rows)
                    throw std::runtime_error("the reports' rows differ between sizes");
            }
        }
        std::printf("\nThe rows of each report are the same at every size.\n\n");
        bench::goalHeader();
        for (std::size_t i = 0; i < std::size(kReports); ++i) {
            const Figures& small = bySize.front()[i];
            const Figures& large = bySize.back()[i];
            const double ratio = large.whole / small.whole;
            bench::goal(std::string(kReports[i].Name) + ": 100 000 / 1 000 stored orders",
                        bench::format("%.2f", ratio) + bench::format(" (%.1f ms / ", large.whole * 1e3) +
                            bench::format("%.1f ms)", small.whole * 1e3),
                        "<= 1.5", ratio <= 1.5);
            const double databaseRatio = large.gather / small.gather;
            bench::goal(std::string("  its database part: 100 000 / 1 000"),
                        bench::format("%.2f", databaseRatio) + bench::format(" (%.1f ms / ", large.gather * 1e3) +
                            bench::format("%.1f ms)", small.gather * 1e3),
                        "<= 1.5", databaseRatio <= 1.5);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
