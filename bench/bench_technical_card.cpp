// The order technical card of 50 positions of the demo products, end to end
// through the orders register's "Тех карта" (entry test, reads, 50
// calculations, 50 blocks with drawings and page breaks, the details'
// catalogue lookups, save; the closing question answered No), beside its two
// parts alone in the same run: the 50 bare calculations (description files
// read, selection set, calculated) and the engine's bare fill of the same
// blocks with the same details (open the template, make and fill the blocks,
// save; no database, no calculation). Prints per goal the figures, the ratio
// of the whole to the sum of its parts, the goal and met / not met.
// Goal: the whole within 1.5 × the sum of the parts.

#include "document_bench.h"

#include "db/query.h"
#include "documents/card_calculation.h"
#include "documents/technical_card.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPositions = 50;
constexpr int kRuns = 21;

// One more order on the demo data: 50 positions of the three demo products
// in turn, each with the sizes its description file asks for.
const std::string kOrder =
    "SET TERM ^ ;\n"
    "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE o INTEGER; DECLARE p INTEGER; DECLARE f VARCHAR(50); BEGIN\n"
    "  INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,\n"
    "    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)\n"
    "  SELECT DATE '2026-12-01', DATE '2026-12-28', c.code_client, f.code_client, 0, 0, 'Жилой комплекс',\n"
    "    'г. Москва, ул. Профсоюзная, д. 1', 1, 450, 1, 12.5, 0, 500, 1, 1.35\n"
    "  FROM clients c, clients f WHERE c.name_client = 'ООО «СтройИнвест»' AND f.name_client = 'ООО «Оконная "
    "мастерская»'\n"
    "  RETURNING code_order INTO :o;\n"
    "  WHILE (i < " + std::to_string(kPositions) + ") DO BEGIN\n"
    "    f = DECODE(MOD(:i, 3), 0, 'okno1.001', 1, 'okno2.001', 'dver.001');\n"
    "    INSERT INTO orderdetail (code_order, code_prod, qty, basicmaterials, glass_type, winsq)\n"
    "    SELECT :o, code_prod, 1 + MOD(:i, 4), '\"ПРОФИЛЬ=KBE58\",\"СТЕКЛО=СП2\",\"ЦВЕТ=Белый\"', '4-16-4', 1.5\n"
    "    FROM productions WHERE filename = :f\n"
    "    RETURNING code_pos INTO :p;\n"
    "    INSERT INTO sizes (code_pos, name_size, value_size) VALUES (:p, 'W', 900 + MOD(:i, 7) * 100);\n"
    "    INSERT INTO sizes (code_pos, name_size, value_size) VALUES (:p, 'H', IIF(:f = 'dver.001', 2100, 1400));\n"
    "    IF (f = 'okno2.001') THEN BEGIN\n"
    "      INSERT INTO sizes (code_pos, name_size, value_size) VALUES (:p, 'W1', 500);\n"
    "      INSERT INTO sizes (code_pos, name_size, value_size) VALUES (:p, 'W2', 400 + MOD(:i, 7) * 100);\n"
    "    END\n"
    "    IF (f = 'dver.001') THEN\n"
    "      INSERT INTO sizes (code_pos, name_size, value_size) VALUES (:p, 'HN', 700);\n"
    "    i = i + 1;\n"
    "  END\n"
    "END^\n"
    "SET TERM ; ^\n";

} // namespace

int main(int argc, char** argv)
{
    try {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        DemoRegister demo(kOrder, "");
        const DemoInstallation& at = demo.at;
        TfrmOrders* form = demo.form;
        // The same positions, details and catalogue names for the parts alone.
        docs::StatementPool& statements = demo.statements;
        const docs::TechnicalCardData data = docs::gatherOrderTechnicalCard(statements, *form, at.order);
        if (data.Positions.size() != kPositions) throw std::runtime_error("the order has not 50 positions");
        const std::string folder = at.folder.string() + "/";
        const auto calculateAll = [&] {
            std::vector<std::vector<docs::CardDetail>> all;
            for (const docs::CardPosition& position : data.Positions) {
                all.push_back(docs::calculateDetails(folder, position.ProductFile, position.Selection, position.Sizes,
                                                     nullptr));
            }
            return all;
        };
        const std::vector<std::vector<docs::CardDetail>> details = calculateAll();
        std::map<std::string, docs::MaterialNames> names;
        std::size_t rows = 0;
        for (const std::vector<docs::CardDetail>& position : details) {
            rows += position.size();
            for (const docs::CardDetail& detail : position) {
                db::Query& q = statements.query("select art, name from materials where ID=:pID");
                q.param("pID").setText(detail.Art);
                q.open();
                names[detail.Art] = q.eof() ? docs::MaterialNames{} : docs::MaterialNames{q.field("art").asText(),
                                                                                            q.field("name").asText()};
            }
        }
        std::size_t next = 0;
        const docs::CardSources prepared{
            folder + "wins/", [&](const docs::CardPosition&) { return details[next++ % details.size()]; },
            [&](const std::string& id) { return names.at(id); }};
        const std::string templateFile = folder + "docs/templates/" + bench::cp1251Of("Техкарта.docx");
        const std::string scratch = folder + "docs/fill.docx";
        const auto blocksAlone = [&] {
            next = 0;
            fillAlone(templateFile, scratch, [&](docs::DocumentFill& fill) { docs::fillTechnicalCard(fill, data, prepared); });
        };

        std::printf("The technical card of an order of %d demo positions (%zu detail rows), median of %d runs\n",
                    kPositions, rows, kRuns);
        const std::vector<double> t = timedTogether({
            [&] { form->ToolButton9->trigger(); },
            [&] { calculateAll(); },
            blocksAlone,
        }, kRuns);
        if (!fs::exists(at.folder / "docs/Техкарта_дог№000500.docx")) {
            throw std::runtime_error("the command made no document");
        }
        const double parts = t[1] + t[2];
        const double ratio = t[0] / parts;
        std::printf("calculations alone %7.1f ms, block fill alone %7.1f ms, sum %7.1f ms\n", t[1], t[2], parts);
        std::printf("%-36s whole %7.1f ms / parts %7.1f ms: ratio %.2f   goal <= 1.50   %s\n",
                    "order technical card, end to end", t[0], parts, ratio, ratio <= 1.5 ? "met" : "not met");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
