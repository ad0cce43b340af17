/*
 * Produces an order's invoice. makeInvoice reads the own firm, installation sum and credit factor
 * before the sequence's handler. Inside the handler, gatherInvoice collects the header, both
 * parties and every position, requirePricedPositions refuses an unpriced one, and produce fills
 * the template through fillInvoice. Rows are prepared for the positions plus installation and
 * filled by first occurrence, so the order of replaceFirst calls decides which row gets which
 * values.
 */
#include "documents/invoice.h"

#include "documents/document_arithmetic.h"
#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/order_rows.h"
#include "documents/register_entry.h"
#include "documents/sum_to_words.h"
#include "documents/unpriced_position.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <stdexcept>

namespace docs {

InvoiceOrder readInvoiceOrder(StatementPool& pool, int32_t orderCode)
{
    const db::Query& q = openOrder(pool, "select * from orders where code_order=:pcode", "pcode", orderCode);
    InvoiceOrder order;
    order.MyFirm = strictInt(q.field("code_myfirm"), "code_myfirm");
    order.TotalMont = strictNumber(q.field("total_mont"), "total_mont");
    const double credit = strictNumber(q.field("Credit"), "Credit");
    const db::Value& isCredit = q.field("isCredit");
    // Credit is read strictly even when isCredit is not 1. Example: isCredit 1 and Credit 5 give K
    // = 1,05; otherwise K keeps the value InvoiceOrder starts with.
    if (!isCredit.isNull() && isCredit.asInt64() == 1) order.K = 1 + credit / 100;
    return order;
}

InvoiceData gatherInvoice(StatementPool& pool, const InvoiceOrder& order, int32_t clientCode, int32_t orderCode)
{
    InvoiceData data;
    data.Order = order;
    const db::Query& header = openOrderWithClient(pool, orderCode);
    data.NumDoc = header.field("NumDoc");
    data.DateOrder = header.field("date_order");
    data.Client = header.field("name_client");
    data.MyFirm = readParty(pool, order.MyFirm, true);
    data.Customer = readParty(pool, clientCode, false);
    // An inner join: a position whose product or type size has no matching row is not listed.
    db::Query& q = pool.query("select od.*, p.*, t.name as typename from orderdetail od, productions p, typesizd t "
                              "where t.code_type=p.code_type and od.code_prod=p.code_prod and code_order=:pcode_order");
    q.param("pcode_order").setInt(orderCode);
    q.open();
    data.Positions.reserve(q.rowCount());
    for (; !q.eof(); q.next()) {
        data.Positions.push_back(
            {q.field("name"), q.field("summa_sm"), q.field("summa_pos"), q.field("qty"), q.field("code_pos")});
    }
    return data;
}

void requirePricedPositions(StatementPool& pool, const InvoiceData& data)
{
    for (const InvoicePosition& position : data.Positions) {
        // Checked before produce, so an unpriced position stops the command before any file is
        // written.
        if (position.SummaPos.isNull() || position.Qty.isNull()) {
            refuseUnpriced(pool, strictInt(position.CodePos, "code_pos"), position.Name);
        }
    }
}

TemplateNeeds invoiceNeeds(const InvoiceData& data)
{
    // Example: three positions with installation need four table rows.
    const std::size_t rows = data.Positions.size() + (data.Order.TotalMont > 0 ? 1 : 0);
    return {0, 1, 2, {"NO", "posname", "COST", "CNT", "SUM"}, rows};
}

void fillInvoice(DocumentFill& fill, const InvoiceData& data)
{
    fill.replaceAll("CODE_ORDER", OrderNumberText(strictInt(data.NumDoc, "NumDoc")));
    fill.replaceAll("DATE_ORDER", DateToWords(strictDate(data.DateOrder, "date_order")));
    fill.replaceAll("CLIENT", strictText(data.Client, "name_client"));
    // Here the own firm is party 1 and the client party 2, the reverse of the contract.
    if (data.Customer) fillParty(fill, *data.Customer, '2');
    if (data.MyFirm) fillParty(fill, *data.MyFirm, '1');

    const std::size_t n = data.Positions.size();
    const bool installation = data.Order.TotalMont > 0;
    // All rows are copied before any is filled, so the first-occurrence fills run from the top
    // down; installation adds one more copy of the same row.
    fill.prepareRows(1, 2, n);
    if (installation) fill.duplicateRow(1, 2, 1);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const InvoicePosition& position = data.Positions[i];
        const std::string number = std::to_string(i + 1);
        fill.replaceFirst("NO", number);
        std::string name = db::defaultText(position.Name);
        // A positive summa_sm marks the position as having extra materials, which is shown in its
        // name.
        if (!position.SummaSm.isNull() && position.SummaSm.asDouble() > 0) name += ru("с доп. материалами");
        fill.replaceFirst("posname", name);
        const double summa = strictNumber(position.SummaPos, "summa_pos");
        const double qty = strictNumber(position.Qty, "qty");
        // Checked after both strict reads, so a NULL gives the field error and only a true zero
        // gives this message.
        if (qty == 0) {
            throw std::runtime_error(ru("В позиции ") + number +
                                     ru(" счета количество равно 0: цену за штуку не вычислить (деление на ноль)."));
        }
        // The unit price includes the credit factor and is rounded to kopecks; the row sum is that
        // rounded price times qty. Example: summa 1000, qty 3 and K 1 give 333,33 and 999,99.
        const double cost = roundToKopecks(summa / qty * data.Order.K);
        fill.replaceFirst("COST", rusfmt::formatFloat(cost));
        // The quantity is shown as its stored value's default text, not as the number used in the
        // arithmetic.
        fill.replaceFirst("CNT", db::defaultText(position.Qty));
        const double sum = cost * qty;
        fill.replaceFirst("SUM", rusfmt::formatFloat(sum));
        total += sum;
    }
    if (installation) {
        // Installation is one row: total_mont times K, rounded to kopecks and shown with two
        // decimals, unlike the positions' general number form.
        const double mont = roundToKopecks(data.Order.TotalMont * data.Order.K);
        fill.replaceFirst("NO", std::to_string(n + 1));
        fill.replaceFirst("posname", ru("Монтаж"));
        fill.replaceFirst("CNT", "1");
        fill.replaceFirst("COST", formatNumber(mont, 2));
        fill.replaceFirst("SUM", formatNumber(mont, 2));
        total += mont;
    }
    // The total adds up the row sums as computed, so it agrees with the rows shown.
    fill.replaceFirst("TOTSUM", formatNumber(total, 2) + " (" + SumToWords("", "", true, total, false, false) + ")");
}

void makeInvoice(TfrmOrders& form)
{
    const std::optional<int32_t> order = orderForDocument(form);
    if (!order) return;
    const int32_t client = strictInt(form.Field("code_client"), "code_client");
    StatementPool& statements = statementsOf(form);
    // Read outside the handler: a failure here goes to the caller's handler and no file is made.
    const InvoiceOrder header = readInvoiceOrder(statements, *order);
    DocumentSequence sequence(&form);
    sequence.handle([&] {
        const InvoiceData data = gatherInvoice(statements, header, client, *order);
        const int32_t number = strictInt(data.NumDoc, "NumDoc");
        const std::string folder = programFolder() + ru("docs/Счета/");
        const std::string output = folder + ru("С_") + fileNumber(number, *order) + ".docx";
        // Set before requirePricedPositions, so a refusal for an unpriced position can still
        // report that the earlier file is unchanged.
        sequence.setOutput(output);
        requirePricedPositions(statements, data);
        sequence.makeFolder(folder);
        // invoiceNeeds lets produce refuse a template lacking the row placeholders before any
        // output is written.
        sequence.produce(shippedTemplate("Счет.docx"), output, ru("Счет сформирован, открыть его?"),
                         [&data](DocumentFill& fill) { fillInvoice(fill, data); }, invoiceNeeds(data));
    });
}

} // namespace docs
