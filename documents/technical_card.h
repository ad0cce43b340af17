#pragma once
// The technical cards, from Техкарта.docx into docs/: "Тех карта" of the
// orders register (every position of the current order, a block each, every
// further block on a new page) and the position card of the order editor's
// positions tab (its current position, one block). Each position is
// calculated (card_calculation.h) for its detail rows, which are stored
// nowhere.
//
// A block (table k for the k-th position): the product's drawing (pic1, a
// bare name in wins/) in the frame; "<<qty>>", "<<code_pos>>" ("%.6d"),
// "<<sizes>>" (the sizes text as calculated), "<<name>>" and "<<addr>>" (the
// delivery address, "нет адреса" when empty), the first occurrence each; the
// order placeholders "<<code_order>>", "<<dog_order>>", "<<date_order>>" (in
// words) and "<<client>>", every occurrence in the order card and the first
// in the position card; row 5 once per detail: "<<N>>", "<<Art>>" (the
// catalogue's article of the material whose ID is the detail's article),
// "<<name_det>>" (the detail's name, else that material's), "<<kol>>" (count
// x quantity = their product, "2x3=6") and "<<size>>" (the sizes joined by
// "x", "1200x800").
//
// A position without details gets its detail row emptied, and a drawing that
// is missing (no file, or a name with a folder or "..") gives up its frame:
// either way the next position's details and drawing still land in its own
// block.
//
// Outputs: docs/Техкарта_дог№<fileNumber>.docx for the order (unnumbered
// orders named by their codes) and docs/Техкарта_поз№<code_pos>_дог№<number>
// .docx for a position (the number left out when the editor's field holds no
// whole number). Neither command makes the folder docs/.
//
// Both cards calculate every position before the output is made, so a
// calculation that fails leaves no file. So do a position never priced (its
// quantity, a size value or its choices missing: unpriced_position.h; one
// whose sizes were typed but never priced has no choices, and its details
// would be calculated without those "Ok" stores) and a template that lacks the block marker for two
// or more blocks, or whose row 5 of table 1 lacks the detail placeholders
// while a position has two or more details (template_markers.h). Errors go
// to the handler of the sequence (the common error box).

#include "documents/card_calculation.h"
#include "documents/document_fill.h"
#include "documents/statement_pool.h"
#include "documents/template_markers.h"
#include "text/date_utils.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TfrmOrders;

namespace docs {

struct CardOrder {
    std::string CodeOrder;          // "%.6d"
    std::string DogOrder;           // the contract number as printed
    db::Value DateOrder, Client;    // strict
    db::Value AddrDest;             // strict; empty prints "нет адреса"
};

struct CardPosition {
    db::Value CodePos, Qty, Name, Pic1;   // NULLs as stored
    std::string ProductFile;              // the description file's bare name
    std::string Selection;                // the selection text
    std::string Sizes;                    // "name=value" of its size rows, joined by ","
};

struct TechnicalCardData {
    CardOrder Order;
    std::vector<CardPosition> Positions;  // in the query's order
    // The order card: the blocks are made first, every further one on a new
    // page, and the order placeholders filled in every occurrence. The
    // position card (one position) fills its block, then drops the marker.
    bool OrderCard = false;
};

// A material of the catalogue as a detail row prints it.
struct MaterialNames {
    std::string Art, Name;
};

// What the filling takes from outside the document.
struct CardSources {
    std::string WinsFolder;   // the drawings' folder (CP1251, ending with "/")
    // The details of a position; raises when it cannot be calculated.
    std::function<std::vector<CardDetail>(const CardPosition&)> Calculate;
    // The first material whose ID is `id`; empty texts when there is none.
    std::function<MaterialNames(const std::string& id)> Material;
};

// Makes the blocks and fills them in order, each position's details taken
// from sources.Calculate as its block comes.
void fillTechnicalCard(DocumentFill& fill, const TechnicalCardData& data, const CardSources& sources);

// The details of every position, in order; raises when one cannot be calculated.
std::vector<std::vector<CardDetail>> calculateCard(const TechnicalCardData& data, const CardSources& sources);

// What the card needs of its template: for the order card a block per
// position, and row 5 of table 1 as the prepared row of each position's details.
TemplateNeeds technicalCardNeeds(const TechnicalCardData& data, const std::vector<std::vector<CardDetail>>& details);

struct PositionSizes {
    std::string Text;       // "name=value" of its size rows, joined by ","
    bool Complete = true;   // every size has a value
};

// The sizes of a position: its size rows in the database's order.
PositionSizes positionSizes(StatementPool& pool, int32_t codePos);

// The order card's data from the register's current row (the order
// `orderCode`) and its positions with their sizes; a position without its
// quantity, a size value or its selection text raises UnpricedPositionError.
TechnicalCardData gatherOrderTechnicalCard(StatementPool& pool, const TfrmOrders& form, int32_t orderCode);

// The register's "Тех карта" on its current row.
void makeOrderTechnicalCard(TfrmOrders& form);

// What the position card takes from the order editor: the current row of
// its positions grid and its header as it stands. The caller does nothing
// without a current position.
struct PositionTechnicalCardRequest {
    QWidget* Owner = nullptr;   // the editor: it asks the closing question
    db::Value CodePos, Qty, ProductName, ProductFile, Pic1, BasicMaterials;   // the positions grid's row
    std::string CodeText;       // edCode
    TDateRec DateOrder;         // dtpDateOrder
    std::string ClientName;     // edClient
    std::string NumDocText;     // edNumDoc
    std::string AddrDest;       // edAddrDest
};

void makePositionTechnicalCard(const PositionTechnicalCardRequest& request);

} // namespace docs
