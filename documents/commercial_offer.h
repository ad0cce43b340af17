#pragma once
// The commercial offer of an order: "Коммерческое предложение" of the orders
// register, from Коммерческое.docx into docs/Коммерческие/К_<code_order
// "%.6d">.docx (the folder made with its parents before the output).
//
// Header, every occurrence, before the blocks are copied (so one standing in
// the block shows in every block): "<<code_order>>", "<<date_order>>" and
// "<<date_r>>" (today by the program's clock) in words, "<<client>>", the
// order sum without and with the credit surcharge "<<total>>" and
// "<<Credit>>" in "%0.0n" (a credit order's stored sum S carries the
// surcharge: total S − S / (100 + Credit) × Credit; another order's sum
// does not: Credit S / 100 × Credit + S), and "<<MyFirm>>" (the own firm's
// name, " адрес: ", address, " тел: ", telephones).
//
// A block per position, one after another: the drawing without dimensions
// (pic2, or pic1 when pic2 is empty; a bare name in wins/, a missing one
// gives up its frame), "<<name>>", "<<vid>>" (the product type), "<<sizes>>",
// "<<GLASSTYPE>>", "<<count>>", and the prices in "%0.0n", each with its twin
// raised by F = Credit / 100 + 1 whether or not the order is a credit
// order: additional materials D (summa_sm), installation M (winsq × the
// register row's mont when its isMont is 1), the product P (summa_pos − D)
// and all together A (summa_pos + M, its twin A / 100 × Credit + A). Rows
// 2 to 4 of the block's table are its additional materials, row 4 once per
// material (article, name, price × K1 × K2, quantity with its waste and
// their product in "%2.2n"; K1 and K2 NULL count as 1); a position without
// them loses rows 4, 3 and 2.
//
// A position never priced (without its sum or quantity) ends the command
// before the output is made (unpriced_position.h): its block would show its
// sizes without values and its prices as 0. A template that lacks the block
// marker for an order of two or more positions, or whose row 4 of table 1
// lacks the material placeholders while a position has two or more
// additional materials, is refused before the output is made. Every error
// from the first read on goes to the handler of the sequence; a credit of
// −100 on a credit order ends the command with a message (the sum without
// surcharge would divide by zero).

#include "documents/document_fill.h"
#include "documents/statement_pool.h"
#include "documents/template_markers.h"
#include "text/date_utils.h"

#include <cstdint>
#include <string>
#include <vector>

class TfrmOrders;

namespace docs {

struct OfferMaterial {
    db::Value Art, Name, Price, Qty, Norma;   // NULLs as stored
};

struct OfferPosition {
    db::Value Name, TypeName, GlassType, Qty, Winsq, SummaSm, SummaPos, Pic1, Pic2;
    std::string Sizes;                        // the sizes text
    std::vector<OfferMaterial> Materials;     // its additional materials
};

struct OfferData {
    int32_t OrderCode = 0;
    TDateRec Today;
    db::Value DateOrder, Client, SummaOrder;  // the order with its client
    bool CreditOrder = false;                 // isCredit = 1
    double Credit = 0;                        // the surcharge in per cent
    double K1 = 1, K2 = 1;
    bool MontCounted = false;                 // the register row's isMont = 1
    db::Value Mont;                           // the register row's installation price
    std::string MyFirm;                       // "<<MyFirm>>"
    std::string WinsFolder;                   // the drawings' folder (CP1251, ending with "/")
    std::vector<OfferPosition> Positions;     // in the query's order
};

// The order (the register's current row, the order `orderCode`), its own
// firm, and its positions with their sizes and additional materials. A NULL
// own firm or credit raises here, before any output is made, and so does a
// position without its sum or quantity (UnpricedPositionError).
OfferData gatherCommercialOffer(StatementPool& pool, const TfrmOrders& form, int32_t orderCode);

void fillCommercialOffer(DocumentFill& fill, const OfferData& data);

// What the offer needs of its template: a block per position, and row 4 of
// table 1 as the prepared row of each position's additional materials.
TemplateNeeds commercialOfferNeeds(const OfferData& data);

// The register's "Коммерческое предложение" on its current row.
void makeCommercialOffer(TfrmOrders& form);

} // namespace docs
