/*
 * Builds the material calculation for a whole order or for one position, both on the same
 * template. Each make function works inside a DocumentSequence handler: it sets the output path,
 * then gathers a CalculationData and passes fillCalculation and calculationNeeds to produce.
 * CalculationData holds the header values, the order's stored coefficients with the settings they
 * fall back to, and the material rows from one of two queries. fillCalculation replaces the header
 * placeholders everywhere first, then prepares table 1's row 2 once per material and fills the
 * copies in list order, adding up the total. Unpriced positions are checked before the materials
 * are read.
 */
#include "documents/calculation.h"

#include "documents/document_arithmetic.h"
#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/order_rows.h"
#include "documents/register_entry.h"
#include "documents/unpriced_position.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/ini_file.h"
#include "shell/main_window.h"
#include "shell/settings_names.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <optional>

namespace docs {
namespace {

// Opens a query whose parameters are already set and copies each row into a CalculationMaterial.
// Only the quantity column differs between the two callers ("qty" for a position, "sqty" summed
// for an order), so its name is passed in.
std::vector<CalculationMaterial> materialsOf(db::Query& q, std::string_view quantity)
{
    q.open();
    std::vector<CalculationMaterial> materials;
    materials.reserve(q.rowCount());
    for (; !q.eof(); q.next()) {
        materials.push_back({q.field("art"), q.field("name"), q.field("izm"), q.field(quantity), q.field("norma"),
                             q.field("price_m")});
    }
    return materials;
}

// The order's coefficients and the settings they fall back to, from its
// "select * from orders" row.
void readCoefficients(const db::Query& order, CalculationData& data)
{
    // K1 and K2 are kept as stored Values, NULL included; they are only combined with Rate and
    // Profit in fillCalculation, through calculationCoefficient.
    data.K1 = order.field("k1");
    data.K2 = order.field("k2");
    // Both settings read as 1.0 when the ini key is absent.
    data.Rate = frmMain->Ini->ReadFloat(ini::coefficients::section, ini::coefficients::rate, 1.0);
    data.Profit = frmMain->Ini->ReadFloat(ini::coefficients::section, ini::coefficients::profitability, 1.0);
}

// Built once and kept in a function-local static, so the reference handed to produce stays valid.
const std::string& question()
{
    static const std::string text = ru("Файл калькуляции сформирован, открыть его?");
    return text;
}

} // namespace

// One row per material row of the position, each with that row's own qty; a position with no rows
// gives an empty list.
std::vector<CalculationMaterial> positionMaterials(StatementPool& pool, int32_t codePos)
{
    db::Query& q = pool.query("select m.*, p.qty from positions p, materials m where m.code_material=p.code_material "
                              "and code_pos=:pcode_pos");
    q.param("pcode_pos").setInt(codePos);
    return materialsOf(q, "qty");
}

// Each quantity is the position's material qty times how many of that position the order holds
// (od.qty): a material needing 2 per position, with the position ordered 3 times, gives sqty 6.
std::vector<CalculationMaterial> orderMaterials(StatementPool& pool, int32_t codeOrder)
{
    // The quantities are summed per catalogue material first and then per
    // article, name, price, unit and norm: the same rows as one grouping of
    // every position's material rows, without sorting all of them by texts.
    db::Query& q = pool.query({
        "select m.art, m.name, m.price_m, m.izm, m.norma, sum(q.sqty) as sqty",
        "from (select p.code_material, sum(p.qty*od.qty) as sqty",
        "      from orderdetail od join positions p on p.code_pos=od.code_pos",
        "      where od.code_order=:pcode_order group by p.code_material) q",
        "join materials m on m.code_material=q.code_material",
        "group by m.art, m.name, m.price_m, m.izm, m.norma",
    });
    q.param("pcode_order").setInt(codeOrder);
    return materialsOf(q, "sqty");
}

void fillCalculation(DocumentFill& fill, const CalculationData& data)
{
    const double k1 = calculationCoefficient(data.K1, data.Rate);
    const double k2 = calculationCoefficient(data.K2, data.Profit);
    fill.replaceAll("CODE_ORDER", data.CodeOrder);
    fill.replaceAll("DATE_ORDER", DateToWords(strictDate(data.DateOrder, "date_order")));
    fill.replaceAll("CLIENT", strictText(data.Client, "name_client"));
    fill.replaceAll("POS", data.ForPosition ? ru("(Позиция: ") + strictText(data.ProductName, "name") + ")"
                                            : ru("Позиций: ") + std::to_string(data.Positions));
    fill.replaceAll("Mont", formatNumber(strictNumber(data.Mont, "total_mont"), 2));

    // Table 1's row 2 is prepared once per material; each replaceFirst then takes the earliest
    // placeholder left, so the copies fill in list order.
    fill.prepareRows(1, 2, data.Materials.size());
    double total = 0;
    for (std::size_t i = 0; i < data.Materials.size(); ++i) {
        const CalculationMaterial& material = data.Materials[i];
        // Quantity stays 1 for the order calculation, because sqty already includes od.qty.
        // Example: qty 2.5 × Quantity 4 = 10; norm 5 gives waste 10 / 100 × 5 = 0.5 and
        // consumption 10.5; price 100 × K1 1.2 × K2 1.1 = 132; cost Den(10.5 × 132 = 1386).
        const double qty = numberOrZero(material.Qty, "qty") * data.Quantity;
        const double norm = numberOrZero(material.Norma, "norma");
        const double waste = qty / 100 * norm;
        const double consumption = qty + waste;
        const double price = numberOrZero(material.Price, "price_m") * k1 * k2;
        // The product is formed in long double before Den and is then narrowed back to double.
        const double cost = static_cast<double>(Den(static_cast<long double>(consumption) * price));
        const std::string unit = db::defaultText(material.Unit);
        fill.replaceFirst("NN", std::to_string(i + 1));
        fill.replaceFirst("ART", strictText(material.Art, "art"));
        fill.replaceFirst("MATERIAL", strictText(material.Name, "name"));
        fill.replaceFirst("QTY", rusfmt::formatFloat(qty) + unit);
        fill.replaceFirst("OT", rusfmt::formatFloat(waste) + unit);
        fill.replaceFirst("RAS", rusfmt::formatFloat(consumption) + unit);
        fill.replaceFirst("PRICE_M", formatNumber(price, 2));
        fill.replaceFirst("STOIM", formatNumber(cost, 2));
        // The total adds the unformatted costs, not the printed texts.
        total += cost;
    }
    // Filled only after every material row, since TOTAL is replaced once.
    fill.replaceFirst("TOTAL", formatNumber(total, 2));
}

// No blocks; table 1's row 2 carries the listed placeholders; the material count decides how many
// copies of that row are needed.
TemplateNeeds calculationNeeds(const CalculationData& data)
{
    return {0, 1, 2, {"NN", "ART", "MATERIAL", "QTY", "OT", "RAS", "PRICE_M", "STOIM"}, data.Materials.size()};
}

CalculationData gatherOrderCalculation(StatementPool& pool, const TfrmOrders& form, int32_t orderCode)
{
    CalculationData data;
    // The coefficients come from the stored order, while the date, client and installation below
    // come from the register form's current row.
    readCoefficients(openOrder(pool, "select * from orders where code_order=:pcode", "pcode", orderCode), data);
    data.CodeOrder = OrderNumberText(orderCode);
    data.DateOrder = form.Field("date_order");
    data.Client = form.Field("name_client");
    const db::Value& isMont = form.Field("isMont");
    // Installation counts only when isMont is exactly 1; NULL or any other value gives Mont as
    // integer 0.
    const bool mont = !isMont.isNull() && isMont.asInt64() == 1;
    data.Mont = mont ? form.Field("total_mont") : db::Value::integer(0);
    // Counts orderdetail rows, that is positions, not their ordered quantities.
    db::Query& positions = pool.query("select count(*) as positions from orderdetail where code_order=:pcode_order");
    positions.param("pcode_order").setInt(orderCode);
    positions.open();
    data.Positions = static_cast<std::size_t>(positions.field("positions").asInt64());
    // a position never priced has no material rows: the list would lack its materials
    requirePriced(pool, orderCode);
    data.Materials = orderMaterials(pool, orderCode);
    return data;
}

void makeOrderCalculation(TfrmOrders& form)
{
    // With no order to document nothing happens and no sequence is started.
    const std::optional<int32_t> order = orderForDocument(form);
    if (!order) return;
    DocumentSequence sequence(&form);
    sequence.handle([&] {
        const db::Value& numDoc = form.Field("NumDoc");
        // A NULL NumDoc is passed to fileNumber as no number, together with the order code.
        const std::optional<int32_t> number = numDoc.isNull() ? std::nullopt : std::optional<int32_t>(numDoc.asInt());
        const std::string output = programFolder() + ru("docs/Калькуляция_заказ№") + fileNumber(number, *order) + ".docx";
        // Set before any query runs, so the path is already known if a later read throws.
        sequence.setOutput(output);
        const CalculationData data = gatherOrderCalculation(statementsOf(form), form, *order);
        // The lambda captures data by reference; data lives until produce returns inside this
        // handler.
        sequence.produce(shippedTemplate("калькуляция.docx"), output, question(),
                         [&data](DocumentFill& fill) { fillCalculation(fill, data); }, calculationNeeds(data));
    });
}

void makePositionCalculation(const PositionCalculationRequest& request)
{
    DocumentSequence sequence(request.Owner);
    sequence.handle([&] {
        const int32_t codePos = strictInt(request.CodePos, "code_pos");
        // A NumDocText that parseInt rejects leaves the name ending in "_дог№" straight before
        // ".docx".
        const int32_t orderCode = rusfmt::intFromText(request.CodeText);
        const std::optional<int32_t> number = rusfmt::parseInt(request.NumDocText);
        const std::string output = programFolder() + ru("docs/Калькуляция_поз№") + std::to_string(codePos) +
                                   ru("_дог№") + (number ? OrderNumberText(*number) : std::string()) + ".docx";
        sequence.setOutput(output);
        // Without an owner widget there is no form to take statements from, so a local pool is
        // built on the main window's database and transaction; the optional keeps it alive until
        // the handler ends.
        std::optional<StatementPool> ownerless;
        StatementPool& statements = request.Owner ? statementsOf(*request.Owner)
                                                  : ownerless.emplace(frmMain->IBDatabase, frmMain->IBTransaction);
        // A NULL qty or area goes to refuseUnpriced before the strict reads below.
        if (request.Qty.isNull() || request.Winsq.isNull()) refuseUnpriced(statements, codePos, request.ProductName);
        CalculationData data;
        // The position's qty multiplies every p.qty in fillCalculation.
        data.Quantity = strictInt(request.Qty, "qty");
        const double area = strictNumber(request.Winsq, "winsq");
        const db::Query& order =
            openOrder(statements, "select * from orders where code_order=:pcode_order", "pcode_order", orderCode);
        readCoefficients(order, data);
        // Installation is the order's mont times the position's area when it is counted: mont 500
        // × winsq 2.4 = 1200; otherwise it is 0.
        const double mont = strictNumber(order.field("mont"), "mont");
        data.Mont = db::Value::real(request.MontCounted ? mont * area : 0.0);
        data.CodeOrder = OrderNumberText(orderCode);
        // The header values come from the editor's fields as passed in, not from the stored order.
        data.DateOrder = db::Value::date(request.DateOrder);
        data.Client = db::Value::text(request.ClientName);
        data.ForPosition = true;
        data.ProductName = request.ProductName;
        data.Materials = positionMaterials(statements, codePos);
        sequence.produce(shippedTemplate("калькуляция.docx"), output, question(),
                         [&data](DocumentFill& fill) { fillCalculation(fill, data); }, calculationNeeds(data));
    });
}

} // namespace docs
