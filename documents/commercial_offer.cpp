/*
 * Builds an order's commercial offer. gatherCommercialOffer reads the register row, the stored
 * order, the own firm and the positions, checks that every position is priced, and only then reads
 * each position's sizes and additional materials. fillCommercialOffer replaces the header
 * placeholders everywhere, builds one block per position and fills each block with fillBlock.
 * commercialOfferNeeds gives produce the block count and the largest material count.
 * makeCommercialOffer runs all of this in a DocumentSequence and makes the output folder before
 * gathering.
 */
#include "documents/commercial_offer.h"

#include "db/clock.h"
#include "documents/document_arithmetic.h"
#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/order_rows.h"
#include "documents/parties.h"
#include "documents/register_entry.h"
#include "documents/technical_card.h"
#include "documents/unpriced_position.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/text_boundary.h"

#include <algorithm>
#include <stdexcept>

namespace docs {
namespace {

// False for NULL and for any value other than 1.
bool isOne(const db::Value& flag)
{
    return !flag.isNull() && flag.asInt64() == 1;
}

// A NULL amount counts as zero in the price arithmetic.
double orZero(const db::Value& value)
{
    return value.isNull() ? 0.0 : value.asDouble();
}

// Only the position's material rows flagged prizsm=1, each with its row's qty.
std::vector<OfferMaterial> additionalMaterials(StatementPool& pool, int32_t codePos)
{
    db::Query& q = pool.query({"select m.*, p.qty from positions p, materials m ",
                               "where p.code_material=m.code_material and prizsm=1 and p.code_pos=:pcode_pos"});
    q.param("pcode_pos").setInt(codePos);
    q.open();
    std::vector<OfferMaterial> materials;
    materials.reserve(q.rowCount());
    for (; !q.eof(); q.next()) {
        materials.push_back({q.field("Art"), q.field("name"), q.field("Price_m"), q.field("qty"), q.field("norma")});
    }
    return materials;
}

void fillBlock(DocumentFill& fill, const OfferData& data, std::size_t index)
{
    const OfferPosition& position = data.Positions[index];
    // Block i's table is table i + 1, assuming the built blocks' tables follow one another.
    const int table = static_cast<int>(index) + 1;
    const std::string pic2 = strictText(position.Pic2, "pic2");
    // pic2 is used unless it is empty; pic1 is the fallback.
    fill.placePicture(drawingPath(data.WinsFolder, pic2.empty() ? db::defaultText(position.Pic1) : pic2));
    fill.replaceFirst("name", db::defaultText(position.Name));
    fill.replaceFirst("vid", db::defaultText(position.TypeName));
    fill.replaceFirst("sizes", position.Sizes);
    fill.replaceFirst("GLASSTYPE", db::defaultText(position.GlassType));
    fill.replaceFirst("count", db::defaultText(position.Qty));

    // Example with Credit 12: f = 1.12. With summa_sm 1000, summa_pos 5000, winsq 2 and mont 300:
    // d = 1000, m = 600, p = 4000, a = 5600, and Price_credit = 5600 / 100 × 12 + 5600 = 6272.
    const double f = data.Credit / 100 + 1;
    const double d = orZero(position.SummaSm);
    const double m = data.MontCounted && !position.Winsq.isNull() && !data.Mont.isNull()
                         ? position.Winsq.asDouble() * data.Mont.asDouble()
                         : 0.0;
    const double p = orZero(position.SummaPos) - d;
    const double a = orZero(position.SummaPos) + m;
    const std::pair<const char*, double> prices[] = {
        {"Price_dop", d},        {"Price_dop_credit", f * d}, {"Mont", m},      {"Mont_credit", f * m},
        {"Price_izd", p},        {"Price_izd_credit", f * p}, {"Price_all", a}, {"Price_credit", a / 100 * data.Credit + a},
    };
    // Each name is replaced once; earlier blocks are already filled, so the first placeholder left
    // is taken for this block.
    for (const auto& [name, value] : prices) fill.replaceFirst(name, formatNumber(value, 0));

    if (position.Materials.empty()) {
        // Rows are deleted from the highest index down, so one deletion does not shift the rows
        // still to go.
        for (const int row : {4, 3, 2}) fill.deleteRow(table, row);
        return;
    }
    fill.prepareRows(table, 4, position.Materials.size());
    for (const OfferMaterial& material : position.Materials) {
        fill.replaceFirst("Art", db::defaultText(material.Art));
        fill.replaceFirst("Name_m", db::defaultText(material.Name));
        const double price = strictNumber(material.Price, "Price_m") * data.K1 * data.K2;
        fill.replaceFirst("Price_m", formatNumber(price, 2));
        const double qty = strictNumber(material.Qty, "qty");
        // The quantity includes its waste: qty 10 with norma 5 gives 10.5; at a price of 200 the
        // sum is 2100.
        const double quantity = qty + qty / 100 * strictNumber(material.Norma, "norma");
        fill.replaceFirst("Kol", formatNumber(quantity, 2));
        fill.replaceFirst("Summa", formatNumber(price * quantity, 2));
    }
}

} // namespace

OfferData gatherCommercialOffer(StatementPool& pool, const TfrmOrders& form, int32_t orderCode)
{
    OfferData data;
    data.OrderCode = orderCode;
    data.Today = db::today();
    data.WinsFolder = programFolder() + "wins/";
    // The installation flag and rate come from the register's current row, not from the stored
    // order.
    data.MontCounted = isOne(form.Field("isMont"));
    data.Mont = form.Field("mont");
    const db::Query& order = openOrder(pool, "select * from orders where code_order=:pcode", "pcode", orderCode);
    // code_myfirm and Credit are read strictly here, before any output is made.
    const int32_t myFirm = strictInt(order.field("code_myfirm"), "code_myfirm");
    data.CreditOrder = isOne(order.field("isCredit"));
    data.Credit = strictNumber(order.field("Credit"), "Credit");
    data.K1 = offerCoefficient(order.field("k1"));
    data.K2 = offerCoefficient(order.field("k2"));

    const db::Query& header = openOrderWithClient(pool, orderCode);
    data.DateOrder = header.field("date_order");
    data.Client = header.field("name_client");
    data.SummaOrder = header.field("summa_order");
    // Without a party the text keeps only its separators, with empty fields.
    if (const std::optional<Party> firm = readParty(pool, myFirm, false)) {
        data.MyFirm = db::defaultText(firm->Name) + ru(" адрес: ") + db::defaultText(firm->Addr) + ru(" тел: ") +
                      db::defaultText(firm->Phones);
    } else {
        data.MyFirm = ru(" адрес:  тел: ");
    }

    db::Query& q = pool.query("select od.*, p.*, t.name as typename from orderdetail od, productions p, typesizd t "
                              "where t.code_type=p.code_type and od.code_prod=p.code_prod and code_order=:pcode_order");
    q.param("pcode_order").setInt(orderCode);
    q.open();
    std::vector<int32_t> codes;
    data.Positions.reserve(q.rowCount());
    for (; !q.eof(); q.next()) {
        data.Positions.push_back({q.field("name"), q.field("typename"), q.field("glass_type"), q.field("qty"),
                                  q.field("winsq"), q.field("summa_sm"), q.field("summa_pos"), q.field("pic1"),
                                  q.field("pic2"), {}, {}});
        // codes stays parallel to Positions by index for the two loops below.
        codes.push_back(strictInt(q.field("code_pos"), "code_pos"));
    }
    // Every position is checked before any sizes or materials are read.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const OfferPosition& position = data.Positions[i];
        // a position never priced would be offered without its sizes' values and at 0
        if (position.SummaPos.isNull() || position.Qty.isNull()) refuseUnpriced(pool, codes[i], position.Name);
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        data.Positions[i].Sizes = positionSizes(pool, codes[i]).Text;
        data.Positions[i].Materials = additionalMaterials(pool, codes[i]);
    }
    return data;
}

void fillCommercialOffer(DocumentFill& fill, const OfferData& data)
{
    fill.replaceAll("code_order", OrderNumberText(data.OrderCode));
    fill.replaceAll("date_order", DateToWords(strictDate(data.DateOrder, "date_order")));
    fill.replaceAll("date_r", DateToWords(data.Today));
    fill.replaceAll("client", db::defaultText(data.Client));
    const double sum = strictNumber(data.SummaOrder, "summa_order");
    double total = sum;
    double withCredit = sum;
    if (data.CreditOrder) {
        if (100 + data.Credit == 0) {
            throw std::runtime_error(ru("Кредит заказа равен -100 %: сумму без наценки за кредит не вычислить "
                                        "(деление на ноль)."));
        }
        // Example of a credit order: S = 11200 with Credit 12 gives total 11200 − 11200 / 112 × 12
        // = 10000, while the Credit placeholder shows S. A non-credit order with S = 10000 gives
        // withCredit 11200.
        total = sum - sum / (100 + data.Credit) * data.Credit;
    } else {
        withCredit = sum / 100 * data.Credit + sum;
    }
    fill.replaceAll("total", formatNumber(total, 0));
    fill.replaceAll("Credit", formatNumber(withCredit, 0));
    fill.replaceAll("MyFirm", data.MyFirm);
    // The blocks are built after the header replacements, so header placeholders inside the block
    // are already filled in every copy.
    fill.buildBlocks(data.Positions.size(), false);
    for (std::size_t i = 0; i < data.Positions.size(); ++i) fillBlock(fill, data, i);
}

TemplateNeeds commercialOfferNeeds(const OfferData& data)
{
    std::size_t rows = 0;
    // The largest material count of any position is the number of material rows the template is
    // checked against.
    for (const OfferPosition& position : data.Positions) rows = std::max(rows, position.Materials.size());
    return {data.Positions.size(), 1, 4, {"Art", "Name_m", "Price_m", "Kol", "Summa"}, rows};
}

void makeCommercialOffer(TfrmOrders& form)
{
    const std::optional<int32_t> order = orderForDocument(form);
    if (!order) return;
    DocumentSequence sequence(&form);
    sequence.handle([&] {
        const std::string folder = programFolder() + ru("docs/Коммерческие/");
        const std::string output = folder + ru("К_") + OrderNumberText(*order) + ".docx";
        sequence.setOutput(output);
        // The folder is made before gathering, once the output path is set.
        sequence.makeFolder(folder);
        const OfferData data = gatherCommercialOffer(statementsOf(form), form, *order);
        sequence.produce(shippedTemplate("Коммерческое.docx"), output,
                         ru("Файл коммерческого предложения сформирован, открыть его?"),
                         [&data](DocumentFill& fill) { fillCommercialOffer(fill, data); },
                         commercialOfferNeeds(data));
    });
}

} // namespace docs
