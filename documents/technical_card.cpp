/*
 * Builds technical card documents. The gather step reads the order and its positions, with their
 * size rows, from the database or from the editor's request, and refuses unpriced positions.
 * calculateCard then computes every position's details in advance, and the Calculate source is
 * replaced by a lookup into those results. That way fillTechnicalCard, run by
 * DocumentSequence::produce, fills each block without recalculating. MaterialCatalogue caches
 * material names for one command run, and technicalCardNeeds tells the sequence how many blocks
 * and detail rows the template must provide.
 */
#include "documents/technical_card.h"

#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/register_entry.h"
#include "documents/unpriced_position.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/calc_boxes.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace docs {
namespace {

const std::string& question()
{
    static const std::string text = ru("Файл техкарты сформирован, открыть его?");
    return text;
}

// {1200, 800} gives "1200x800", and an empty list gives the empty text.
std::string joinedSizes(const std::vector<int32_t>& sizes)
{
    std::string out;
    for (const int32_t size : sizes) {
        if (!out.empty()) out += 'x';
        out += std::to_string(size);
    }
    return out;
}

void fillBlock(DocumentFill& fill, const TechnicalCardData& data, std::size_t index, const CardSources& sources)
{
    const CardOrder& order = data.Order;
    const CardPosition& position = data.Positions[index];
    // Position index 0 fills table 1, index 1 table 2, and so on.
    const int table = static_cast<int>(index) + 1;
    // Calculate is called once per block. In both commands it only looks up details already
    // computed.
    const std::vector<CardDetail> details = sources.Calculate(position);
    fill.placePicture(drawingPath(sources.WinsFolder, strictText(position.Pic1, "pic1")));
    fill.prepareRows(table, 5, details.size());
    // -1 fills every occurrence, which the order card needs so the order fields reach all blocks.
    // 1 fills only the first.
    const int count = data.OrderCard ? -1 : 1;
    fill.replace("code_order", order.CodeOrder, count);
    fill.replace("dog_order", order.DogOrder, count);
    fill.replace("date_order", DateToWords(strictDate(order.DateOrder, "date_order")), count);
    fill.replace("client", strictText(order.Client, "name_client"), count);
    // Blocks are filled in order, so the first remaining occurrence of each position placeholder
    // is the one in the current block. Filling out of order would put values in the wrong block.
    fill.replaceFirst("qty", db::defaultText(position.Qty));
    fill.replaceFirst("code_pos", OrderNumberText(strictInt(position.CodePos, "code_pos")));
    fill.replaceFirst("sizes", position.Sizes);
    fill.replaceFirst("name", db::defaultText(position.Name));
    const std::string address = strictText(order.AddrDest, "AddrDest");
    fill.replaceFirst("addr", address.empty() ? ru("нет адреса") : address);
    if (details.empty()) {
        // the prepared row stays; emptied, it keeps the next block's details out
        for (const char* name : {"N", "Art", "name_det", "kol", "size"}) fill.replaceFirst(name, "");
        return;
    }
    for (std::size_t i = 0; i < details.size(); ++i) {
        const CardDetail& detail = details[i];
        const MaterialNames material = sources.Material(detail.Art);
        fill.replaceFirst("N", std::to_string(i + 1));
        fill.replaceFirst("Art", material.Art);
        fill.replaceFirst("name_det", detail.Name.empty() ? material.Name : detail.Name);
        // The product is computed in 64 bits, so count times quantity cannot overflow int32. Count
        // 4 with quantity 25 gives "4x25=100".
        const int32_t qty = strictInt(position.Qty, "qty");
        fill.replaceFirst("kol", std::to_string(detail.Count) + "x" + std::to_string(qty) + "=" +
                                     std::to_string(static_cast<int64_t>(detail.Count) * qty));
        fill.replaceFirst("size", joinedSizes(detail.Sizes));
    }
}

// The catalogue's article and name by material ID, each ID read once a run.
class MaterialCatalogue {
public:
    explicit MaterialCatalogue(StatementPool& pool) : pool_(pool) {}

    MaterialNames operator()(const std::string& id)
    {
        const auto known = names_.find(id);
        if (known != names_.end()) return known->second;
        // Each new ID runs the pooled statement once. A repeated ID is answered from names_.
        db::Query& q = pool_.query("select art, name from materials where ID=:pID");
        q.param("pID").setText(id);
        q.open();
        MaterialNames names;
        // When no row is found, the empty names are cached as well, so a missing ID is not queried
        // again.
        if (!q.eof()) names = {db::defaultText(q.field("art")), db::defaultText(q.field("name"))};
        return names_.emplace(id, names).first->second;
    }

private:
    StatementPool& pool_;
    std::map<std::string, MaterialNames> names_;
};

CardSources commandSources(StatementPool& pool)
{
    const std::string folder = programFolder();
    // Held by shared_ptr so every copy of the Material function shares one cache.
    auto catalogue = std::make_shared<MaterialCatalogue>(pool);
    return {folder + "wins/",
            [folder](const CardPosition& position) {
                // Every position is calculated from the program folder, with calcMessageBox()
                // passed through for its messages.
                return calculateDetails(folder, position.ProductFile, position.Selection, position.Sizes,
                                        &calcMessageBox());
            },
            [catalogue](const std::string& id) { return (*catalogue)(id); }};
}

} // namespace

void fillTechnicalCard(DocumentFill& fill, const TechnicalCardData& data, const CardSources& sources)
{
    // The order card makes all its blocks before any filling. The position card fills its single
    // block and then blanks the NEXTTABLE marker.
    if (data.OrderCard) fill.buildBlocks(data.Positions.size(), true);
    for (std::size_t i = 0; i < data.Positions.size(); ++i) fillBlock(fill, data, i, sources);
    if (!data.OrderCard) fill.replaceFirst("NEXTTABLE", "");
}

std::vector<std::vector<CardDetail>> calculateCard(const TechnicalCardData& data, const CardSources& sources)
{
    std::vector<std::vector<CardDetail>> details;
    details.reserve(data.Positions.size());
    for (const CardPosition& position : data.Positions) details.push_back(sources.Calculate(position));
    return details;
}

TemplateNeeds technicalCardNeeds(const TechnicalCardData& data, const std::vector<std::vector<CardDetail>>& details)
{
    std::size_t rows = 0;
    for (const std::vector<CardDetail>& position : details) rows = std::max(rows, position.size());
    // The template needs: the block count (one for the position card), table 1, detail row 5, its
    // placeholders, and the largest detail count among the positions. Positions with 3, 0 and 7
    // details need 7 rows.
    return {data.OrderCard ? data.Positions.size() : 1, 1, 5, {"N", "Art", "name_det", "kol", "size"}, rows};
}

PositionSizes positionSizes(StatementPool& pool, int32_t codePos)
{
    db::Query& q = pool.query("select * from sizes where code_pos=:pcode_pos");
    q.param("pcode_pos").setInt(codePos);
    q.open();
    PositionSizes sizes;
    // Complete starts true and turns false at the first empty value. A position with no size rows
    // stays Complete, with empty Text.
    for (; !q.eof(); q.next()) {
        if (!sizes.Text.empty()) sizes.Text += ',';
        const std::string value = db::defaultText(q.field("value_size"));
        sizes.Text += db::defaultText(q.field("name_size")) + "=" + value;
        sizes.Complete = sizes.Complete && !value.empty();
    }
    return sizes;
}

TechnicalCardData gatherOrderTechnicalCard(StatementPool& pool, const TfrmOrders& form, int32_t orderCode)
{
    TechnicalCardData data;
    data.OrderCard = true;
    CardOrder& order = data.Order;
    order.CodeOrder = OrderNumberText(orderCode);
    // The contract number is read strictly from the register's NumDoc field, unlike the editor's
    // path, which tolerates text that is not a number.
    order.DogOrder = OrderNumberText(strictInt(form.Field("NumDoc"), "NumDoc"));
    order.AddrDest = form.Field("AddrDest");
    order.DateOrder = form.Field("date_order");
    order.Client = form.Field("name_client");
    db::Query& q = pool.query("select od.code_pos, od.qty, od.basicmaterials, p.name, p.filename, p.pic1 "
                              "from orderdetail od, productions p where od.code_prod=p.code_prod and "
                              "code_order=:pcode_order");
    q.param("pcode_order").setInt(orderCode);
    q.open();
    data.Positions.reserve(q.rowCount());
    std::vector<bool> chosen;   // the position has its selection text
    chosen.reserve(q.rowCount());
    for (; !q.eof(); q.next()) {
        // Selection receives the basicmaterials text. Whether that field was NULL is recorded
        // separately in chosen, because Selection holds only text.
        data.Positions.push_back({q.field("code_pos"), q.field("qty"), q.field("name"), q.field("pic1"),
                                  db::defaultText(q.field("filename")), db::defaultText(q.field("basicmaterials")), {}});
        chosen.push_back(!q.field("basicmaterials").isNull());
    }
    // All rows are read first, and only then is each position's sizes query run. The first
    // position that lacks a selection, a size value or a quantity goes to refuseUnpriced, which
    // ends the gathering before any later position is checked.
    for (std::size_t i = 0; i < data.Positions.size(); ++i) {
        CardPosition& position = data.Positions[i];
        const int32_t codePos = strictInt(position.CodePos, "code_pos");
        const PositionSizes sizes = positionSizes(pool, codePos);
        if (!chosen[i] || !sizes.Complete || position.Qty.isNull()) refuseUnpriced(pool, codePos, position.Name);
        position.Sizes = sizes.Text;
    }
    return data;
}

void makeOrderTechnicalCard(TfrmOrders& form)
{
    const std::optional<int32_t> order = orderForDocument(form);
    if (!order) return;
    DocumentSequence sequence(&form);
    sequence.handle([&] {
        StatementPool& statements = statementsOf(form);
        const int32_t number = strictInt(form.Field("NumDoc"), "NumDoc");
        // The output name comes from fileNumber applied to the contract number and the order code.
        const std::string output = programFolder() + ru("docs/Техкарта_дог№") + fileNumber(number, *order) + ".docx";
        sequence.setOutput(output);
        const TechnicalCardData data = gatherOrderTechnicalCard(statements, form, *order);
        CardSources sources = commandSources(statements);
        // calculated before the output is made: a failure leaves no file
        const std::vector<std::vector<CardDetail>> details = calculateCard(data, sources);
        // A position's index is found from its address within data.Positions. This holds because
        // fillBlock passes elements of that same vector, which is not changed after calculation.
        // at() throws on any other reference.
        sources.Calculate = [&data, &details](const CardPosition& position) {
            return details.at(static_cast<std::size_t>(&position - data.Positions.data()));
        };
        sequence.produce(shippedTemplate("Техкарта.docx"), output, question(),
                         [&](DocumentFill& fill) { fillTechnicalCard(fill, data, sources); },
                         technicalCardNeeds(data, details));
    });
}

void makePositionTechnicalCard(const PositionTechnicalCardRequest& request)
{
    DocumentSequence sequence(request.Owner);
    sequence.handle([&] {
        // With no owner window, a pool is made just for this run and is dropped when the run ends.
        std::optional<StatementPool> ownerless;
        StatementPool& statements = request.Owner ? statementsOf(*request.Owner)
                                                  : ownerless.emplace(frmMain->IBDatabase, frmMain->IBTransaction);
        const int32_t codePos = strictInt(request.CodePos, "code_pos");
        const int32_t orderCode = rusfmt::intFromText(request.CodeText);
        // When the editor's number field holds no whole number, both the file name and
        // "<<dog_order>>" leave the number empty.
        const std::optional<int32_t> number = rusfmt::parseInt(request.NumDocText);
        const std::string output = programFolder() + ru("docs/Техкарта_поз№") + std::to_string(codePos) +
                                   ru("_дог№") + (number ? OrderNumberText(*number) : std::string()) + ".docx";
        sequence.setOutput(output);
        TechnicalCardData data;
        data.Order = {OrderNumberText(orderCode), number ? OrderNumberText(*number) : std::string(),
                      db::Value::date(request.DateOrder), db::Value::text(request.ClientName),
                      db::Value::text(request.AddrDest)};
        const PositionSizes sizes = positionSizes(statements, codePos);
        // These are the same pricing checks as the order card's, applied here to the editor's
        // current values.
        if (request.BasicMaterials.isNull() || !sizes.Complete || request.Qty.isNull()) {
            refuseUnpriced(statements, codePos, request.ProductName);
        }
        CardPosition position{request.CodePos, request.Qty, request.ProductName, request.Pic1,
                              db::defaultText(request.ProductFile), strictText(request.BasicMaterials, "basicmaterials"),
                              sizes.Text};
        // pic1 is checked before any calculation, so a bad value stops the command before a file
        // exists.
        strictValue(position.Pic1, "pic1");
        data.Positions.push_back(std::move(position));
        CardSources sources = commandSources(statements);
        // calculated before the output is made: a failure leaves no file
        const std::vector<std::vector<CardDetail>> details = calculateCard(data, sources);
        // There is exactly one position, so its details are always the first entry.
        sources.Calculate = [&details](const CardPosition&) { return details.front(); };
        sequence.produce(shippedTemplate("Техкарта.docx"), output, question(),
                         [&](DocumentFill& fill) { fillTechnicalCard(fill, data, sources); },
                         technicalCardNeeds(data, details));
    });
}

} // namespace docs
