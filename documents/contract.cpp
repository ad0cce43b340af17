/*
 * Builds an order's contract document. makeContract reads the current order's client and own firm.
 * CreateDogovor then gathers the order row and both parties into a ContractData, names the output
 * after the contract number and hands the template and fillContract to a DocumentSequence. All
 * reads happen before produce, so a missing field stops the command before any file is touched.
 * fillContract only replaces placeholders; the strict conversions it calls throw on a NULL field,
 * and the sequence's handler turns that into an error message.
 */
#include "documents/contract.h"

#include "documents/document_arithmetic.h"
#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/order_rows.h"
#include "documents/register_entry.h"
#include "documents/sum_to_words.h"
#include "forms/bare_file.h"
#include "orders/order_display.h"
#include "orders/orders_register.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <stdexcept>

namespace docs {

// Copies the raw values without converting them, so NULL checks happen only where fillContract or
// CreateDogovor read them strictly; readParty is called with true for the own firm and false for
// the client.
ContractData gatherContract(StatementPool& pool, int32_t clientCode, int32_t myFirmCode, int32_t orderCode)
{
    ContractData data;
    data.OrderCode = orderCode;
    const db::Query& q = openOrderWithClient(pool, orderCode);
    data.NumDoc = q.field("NumDoc");
    data.DateOrder = q.field("date_order");
    data.DateComplite = q.field("date_complite");
    data.SummaOrder = q.field("summa_order");
    data.Client = q.field("name_client");
    data.MyFirm = readParty(pool, myFirmCode, true);
    data.Customer = readParty(pool, clientCode, false);
    return data;
}

std::string contractTemplate(const std::optional<Party>& myFirm)
{
    // No firm, or a firm whose doc_name is NULL or empty (defaultText gives the empty text for
    // NULL), falls back to the shipped template.
    const std::string name = myFirm ? db::defaultText(myFirm->DocName) : std::string();
    if (name.empty()) return shippedTemplate("договор.docx");
    // A name that is not bare is refused before any lookup, so no file outside the template folder
    // is ever named as the template.
    if (!barefile::isBare(name)) {
        throw std::runtime_error(ru("Шаблон договора своей фирмы «") + name +
                                 ru("» задан не именем файла. Шаблоны берутся только из папки docs/templates: "
                                    "укажите в карточке фирмы имя файла без папок и «..»."));
    }
    const QString found = barefile::find(qtext::fromCp1251(templateFolder()), name);
    // When no file matches, the name is still joined to the folder, so the failure comes later,
    // when produce reads the template and shows the engine's message naming the file.
    return found.isEmpty() ? templateFolder() + name : qtext::toCp1251(found);
}

void fillContract(DocumentFill& fill, const ContractData& data)
{
    // CODE_ORDER takes the contract number and COMM_ORDER the order code; a NULL NumDoc ends the
    // command here with the field named.
    fill.replaceAll("CODE_ORDER", OrderNumberText(strictInt(data.NumDoc, "NumDoc")));
    fill.replaceAll("COMM_ORDER", OrderNumberText(data.OrderCode));
    fill.replaceAll("DATE_ORDER", DateToWords(strictDate(data.DateOrder, "date_order")));
    fill.replaceAll("DATE_COMPLITE", DateToWords(strictDate(data.DateComplite, "date_complite")));
    // Example: a stored sum of 1234,56 is raised by RoundUpSum to 1235 and written as "1235 руб.
    // (" followed by the sum in words and ")".
    const double sum = contractSum(strictValue(data.SummaOrder, "summa_order"));
    fill.replaceAll("SUMMA_ORDER",
                    rusfmt::formatFloat(sum) + ru(" руб.  (") + SumToWords("", "", true, sum, false, false) + ")");
    fill.replaceAll("CLIENT", strictText(data.Client, "name_client"));
    // The client fills the placeholders of party 1 and the own firm those of party 2; a party that
    // was not read leaves its placeholders in the text.
    if (data.Customer) fillParty(fill, *data.Customer, '1');
    if (data.MyFirm) fillParty(fill, *data.MyFirm, '2');
}

void CreateDogovor(QWidget* owner, int32_t ClientCode, int32_t MyFirmCode, int32_t OrderCode)
{
    DocumentSequence sequence(owner);
    // Everything inside runs under the handler, so an exception from a read, a strict conversion
    // or the fill is shown in the error box and does not leave the command.
    sequence.handle([&] {
        const ContractData data = gatherContract(statementsOf(*owner), ClientCode, MyFirmCode, OrderCode);
        const int32_t number = strictInt(data.NumDoc, "NumDoc");
        const std::string folder = programFolder() + ru("docs/Договора/");
        sequence.makeFolder(folder);
        // Example: contract number 42 gives "Д_000042.docx"; a number of 0 names the file after
        // the order code instead, "Д_з" followed by the code's six digits.
        const std::string output = folder + ru("Д_") + fileNumber(number, OrderCode) + ".docx";
        sequence.setOutput(output);
        // data is captured by reference; this holds because produce calls the fill within itself,
        // before this lambda returns.
        sequence.produce(contractTemplate(data.MyFirm), output, ru("Файл договора сформирован, открыть его?"),
                         [&data](DocumentFill& fill) { fillContract(fill, data); });
    });
}

void makeContract(TfrmOrders& form)
{
    const std::optional<int32_t> order = orderForDocument(form);
    // Without an order from orderForDocument the command ends here and nothing is made.
    if (!order) return;
    const int32_t client = strictInt(form.Field("code_client"), "code_client");
    // The own firm is read outside the sequence's handler, so a NULL code_myfirm goes to the
    // caller's default handler and nothing is made.
    const db::Query& q = openOrder(statementsOf(form), "select * from orders where code_order=:pcode", "pcode", *order);
    const int32_t myFirm = strictInt(q.field("code_myfirm"), "code_myfirm");
    CreateDogovor(&form, client, myFirm, *order);
}

} // namespace docs
