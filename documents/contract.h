#pragma once
// The contract of an order between its client (party 1) and an own firm
// (party 2): "Сформировать договор" of the orders register. The output is
// docs/Договора/Д_<number>.docx (fileNumber: the contract number, or the
// order code for an order without one), made from the own firm's template
// (its doc_name, a bare name in the template folder) or from договор.docx.
//
// The command reads the order's own firm before its handler (an error there
// goes to the default handler and nothing is made); CreateDogovor runs
// wholly under the handler of the sequence.
//
// Placeholders, every occurrence: "<<CODE_ORDER>>" the contract number
// ("%.6d"), "<<COMM_ORDER>>" the order code, "<<DATE_ORDER>>" and
// "<<DATE_COMPLITE>>" in words, "<<SUMMA_ORDER>>" the order sum raised to
// whole rubles with the sum in words, "<<CLIENT>>", and the two parties.

#include "documents/document_fill.h"
#include "documents/parties.h"

#include <cstdint>
#include <optional>
#include <string>

class QWidget;
class TfrmOrders;

namespace docs {

struct ContractData {
    int32_t OrderCode = 0;
    db::Value NumDoc, DateOrder, DateComplite, SummaOrder, Client;   // the order with its client
    std::optional<Party> Customer;   // party 1
    std::optional<Party> MyFirm;     // party 2; without one its placeholders stay
};

// The order with its client, the own firm (when it is one) and the client.
ContractData gatherContract(StatementPool& pool, int32_t clientCode, int32_t myFirmCode, int32_t orderCode);

// The template: the own firm's doc_name when its text is not empty, else
// договор.docx. A doc_name with a folder or ".." is refused (it is never
// read from outside the template folder); a bare one is looked up exactly,
// then without regard to letter case.
std::string contractTemplate(const std::optional<Party>& myFirm);

void fillContract(DocumentFill& fill, const ContractData& data);

void CreateDogovor(QWidget* owner, int32_t ClientCode, int32_t MyFirmCode, int32_t OrderCode);

// The register's "Сформировать договор" on its current row.
void makeContract(TfrmOrders& form);

} // namespace docs
