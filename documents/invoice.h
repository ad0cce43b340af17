#pragma once
// The invoice of an order: "Счет" of the orders register, from Счет.docx
// into docs/Счета/С_<number>.docx (fileNumber as for the contract). The own
// firm is party 1, the client party 2.
//
// Before its handler the command reads the order's own firm, installation
// total and credit (an error there goes to the default handler and nothing
// is made); the credit factor K is 1 + Credit / 100 for a credit order,
// else 1.
//
// Table 1's row 2 becomes one row per position, and one more for the
// installation when its total is above 0. A position's price is
// summa_pos / qty × K, rounded to kopecks in double; its sum is price × qty;
// the installation row is the total × K rounded the same way, in "%2.2n".
// "<<TOTSUM>>": the sum of the rows in "%2.2n" and in words. A quantity of 0
// ends the command with a message (the price would divide by zero); a
// position without its sum or quantity (never priced) ends it before the
// output is made (unpriced_position.h), and so does a template whose row 2
// of table 1 lacks the row placeholders when it must give two rows or more.

#include "documents/document_fill.h"
#include "documents/parties.h"
#include "documents/template_markers.h"

#include <cstdint>
#include <optional>
#include <vector>

class TfrmOrders;

namespace docs {

// What the invoice reads of the order before its handler.
struct InvoiceOrder {
    int32_t MyFirm = 0;
    double TotalMont = 0;   // installation amount; above 0 it has its row
    double K = 1;           // credit factor
};

struct InvoicePosition {
    db::Value Name, SummaSm, SummaPos, Qty;   // the product's name, the position's sums and quantity
    db::Value CodePos;
};

struct InvoiceData {
    InvoiceOrder Order;
    db::Value NumDoc, DateOrder, Client;   // the order with its client
    std::optional<Party> MyFirm;           // party 1; without one its placeholders stay
    std::optional<Party> Customer;         // party 2
    std::vector<InvoicePosition> Positions;   // in the query's order
};

// The order's own firm, installation total and credit, strictly.
InvoiceOrder readInvoiceOrder(StatementPool& pool, int32_t orderCode);

// The order with its client and parties, and its positions.
InvoiceData gatherInvoice(StatementPool& pool, const InvoiceOrder& order, int32_t clientCode, int32_t orderCode);

// Raises UnpricedPositionError for the first position without its sum or
// quantity (never priced).
void requirePricedPositions(StatementPool& pool, const InvoiceData& data);

// What the invoice needs of its template: row 2 of table 1 as the prepared
// row of every position and the installation.
TemplateNeeds invoiceNeeds(const InvoiceData& data);

void fillInvoice(DocumentFill& fill, const InvoiceData& data);

// The register's "Счет" on its current row.
void makeInvoice(TfrmOrders& form);

} // namespace docs
