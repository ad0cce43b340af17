#pragma once
// The material calculation of an order ("Калькуляция" of the orders
// register) and of one position ("Калькуляция позиции" of the order
// editor's positions tab), twins on one template, калькуляция.docx. Every
// exception from the first read on goes to the handler of the sequence.
//
// Header, every occurrence: "<<CODE_ORDER>>" ("%.6d"), "<<DATE_ORDER>>" in
// words, "<<CLIENT>>", "<<POS>>" ("(Позиция: <product>)" or "Позиций: <n>"),
// "<<Mont>>" the installation amount in "%2.2n". Table 1's row 2 becomes one
// row per material: quantity Q, waste Q / 100 × norm, consumption, each in
// the general number form with the unit; price × K1 × K2 and the cost
// Den(consumption × price) in "%2.2n"; "<<TOTAL>>" the sum of the costs.
// K1 and K2 are the order's k1 and k2 with calculationCoefficient's fallback
// to the settings "Курс" and "Рентабельность".
//
// A position never priced ends the command before the output is made
// (unpriced_position.h): for the position calculation one without its
// quantity or area, for the order calculation any of its positions without
// its sum or quantity (such a position has no material rows, and the list
// would lack them). So does a template whose row 2 of table 1 lacks the row
// placeholders when two or more materials are to be listed.
//
// Outputs: docs/Калькуляция_заказ№<fileNumber>.docx for the order, and
// docs/Калькуляция_поз№<code_pos>_дог№<contract number>.docx for a position
// (the number left out when the editor's field holds no whole number).
// Neither command makes the folder docs/.

#include "documents/document_fill.h"
#include "documents/statement_pool.h"
#include "documents/template_markers.h"
#include "text/date_utils.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TfrmOrders;

namespace docs {

struct CalculationMaterial {
    db::Value Art, Name, Unit, Qty, Norma, Price;   // NULLs as stored
};

struct CalculationData {
    std::string CodeOrder;        // "%.6d"
    db::Value DateOrder;          // a date
    db::Value Client;
    // "<<POS>>": the position's product (position calculation) or the
    // order's number of positions
    bool ForPosition = false;
    db::Value ProductName;
    std::size_t Positions = 0;
    db::Value Mont;               // the installation amount
    db::Value K1, K2;             // the order's stored coefficients
    double Rate = 1, Profit = 1;  // the settings they fall back to
    int32_t Quantity = 1;         // the factor of every material quantity (the position's qty)
    std::vector<CalculationMaterial> Materials;   // in the query's order
};

// The materials of a position ("m.*, p.qty" of its rows) or of an order
// (one row per article, name, price, unit and norm, quantities summed over
// the positions times their qty).
std::vector<CalculationMaterial> positionMaterials(StatementPool& pool, int32_t codePos);
std::vector<CalculationMaterial> orderMaterials(StatementPool& pool, int32_t codeOrder);

void fillCalculation(DocumentFill& fill, const CalculationData& data);

// What the calculation needs of its template: row 2 of table 1 as the
// prepared row of every material.
TemplateNeeds calculationNeeds(const CalculationData& data);

// The order calculation's data: the header from the register's current row
// (the order `orderCode`), the coefficients from the stored order, the
// settings, the number of positions and the grouped materials; a position
// without its sum or quantity raises UnpricedPositionError.
CalculationData gatherOrderCalculation(StatementPool& pool, const TfrmOrders& form, int32_t orderCode);

// The register's "Калькуляция" on its current row.
void makeOrderCalculation(TfrmOrders& form);

// What the position calculation takes from the order editor: the current
// row of its positions grid and its header as it stands (unsaved edits
// included). The caller does nothing without a current position.
struct PositionCalculationRequest {
    QWidget* Owner = nullptr;                       // the editor: it asks the closing question
    db::Value CodePos, Qty, Winsq, ProductName;     // the positions grid's row
    std::string CodeText;                           // edCode
    TDateRec DateOrder;                             // dtpDateOrder
    std::string ClientName;                         // edClient
    std::string NumDocText;                         // edNumDoc
    bool MontCounted = false;                       // "Учитывать монтаж"
};

void makePositionCalculation(const PositionCalculationRequest& request);

} // namespace docs
