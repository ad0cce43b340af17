// The invoice and the order calculation of an order of 200 positions, end
// to end through the orders register's buttons (entry test, reads, gather,
// fill, save; the closing question answered No), beside the fill alone of
// the same data into the same template (open the template, fill, save; no
// database) in the same run. Prints per goal the figures, the goal and
// met / not met. Goal: the whole within 2 × the fill alone.

#include "document_bench.h"

#include "documents/calculation.h"
#include "documents/invoice.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPositions = 200;
constexpr int kRuns = 31;

// The demo installation with one more order: 200 positions of the demo
// products, each with about a third of the catalogue's materials.
const std::string kOrder =
    "SET TERM ^ ;\n"
    "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE o INTEGER; DECLARE p INTEGER; BEGIN\n"
    "  INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,\n"
    "    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)\n"
    "  SELECT DATE '2026-12-01', DATE '2026-12-28', c.code_client, f.code_client, 0, 0, 'Жилой комплекс',\n"
    "    'г. Москва, ул. Профсоюзная, д. 1', 1, 450, 1, 12.5, 1, 500, 1, 1.35\n"
    "  FROM clients c, clients f WHERE c.name_client = 'ООО «СтройИнвест»' AND f.name_client = 'ООО «Оконная "
    "мастерская»'\n"
    "  RETURNING code_order INTO :o;\n"
    "  WHILE (i < " + std::to_string(kPositions) + ") DO BEGIN\n"
    "    INSERT INTO orderdetail (code_order, code_prod, qty, winsq, summa_sm, summa_pos)\n"
    "    VALUES (:o, (SELECT MIN(code_prod) FROM productions) + MOD(:i, 3), 1 + MOD(:i, 4), 1.5 + MOD(:i, 7) * 0.1,\n"
    "      MOD(:i, 5) * 100, 20000 + :i * 13.37)\n"
    "    RETURNING code_pos INTO :p;\n"
    "    INSERT INTO positions (code_pos, code_material, qty)\n"
    "    SELECT :p, code_material, 1.5 + MOD(code_material, 7) FROM materials WHERE MOD(code_material + :i, 3) = 0;\n"
    "    i = i + 1;\n"
    "  END\n"
    "END^\n"
    "SET TERM ; ^\n";

void report(const char* document, double whole, double fill)
{
    const double ratio = whole / fill;
    std::printf("%-36s whole %7.1f ms, fill alone %7.1f ms: ratio %.2f   goal <= 2.00   %s\n", document, whole, fill,
                ratio, ratio <= 2.0 ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    try {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        DemoRegister demo(kOrder, "[Коэффициенты]\r\nКурс=1\r\nРентабельность=1,35\r\n");
        const DemoInstallation& at = demo.at;
        TfrmOrders* form = demo.form;
        docs::StatementPool& statements = demo.statements;
        const int32_t client = form->Field("code_client").asInt();
        const docs::InvoiceData invoice =
            docs::gatherInvoice(statements, docs::readInvoiceOrder(statements, at.order), client, at.order);
        const docs::CalculationData calculation = docs::gatherOrderCalculation(statements, *form, at.order);
        if (invoice.Positions.size() != kPositions) throw std::runtime_error("the order has not 200 positions");

        const std::string templates = at.folder.string() + "/docs/templates/";
        const std::string scratch = at.folder.string() + "/docs/fill.docx";
        std::printf("An order of %d positions (%zu material rows in its calculation), median of %d runs\n", kPositions,
                    calculation.Materials.size(), kRuns);
        const std::vector<double> invoiceTimes = timedTogether(
            {[&] { form->ToolButton11->trigger(); },
             [&] {
                 fillAlone(templates + bench::cp1251Of("Счет.docx"), scratch,
                           [&](docs::DocumentFill& f) { docs::fillInvoice(f, invoice); });
             }},
            kRuns);
        const std::vector<double> calculationTimes = timedTogether(
            {[&] { form->ToolButton10->trigger(); },
             [&] {
                 fillAlone(templates + bench::cp1251Of("калькуляция.docx"), scratch,
                           [&](docs::DocumentFill& f) { docs::fillCalculation(f, calculation); });
             }},
            kRuns);
        if (!fs::exists(at.folder / "docs/Счета/С_000500.docx") || !fs::exists(at.folder / "docs/Калькуляция_заказ№000500.docx")) {
            throw std::runtime_error("the commands made no documents");
        }
        report("invoice, end to end", invoiceTimes[0], invoiceTimes[1]);
        report("order calculation, end to end", calculationTimes[0], calculationTimes[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
