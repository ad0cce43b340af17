/*
 * Reads one client row into a Party and writes a Party into a document's placeholders. readParty
 * keeps each column as a raw value, NULLs included; fillParty converts each through strictText
 * only while filling, so a NULL ends the command at that point.
 */
#include "documents/parties.h"

#include "documents/document_text.h"

namespace docs {

std::optional<Party> readParty(StatementPool& pool, int32_t code, bool myFirmOnly)
{
    db::Query& q = pool.query(myFirmOnly ? "select * from clients where is_myfirm=1 and code_client=:pcode_client"
                                         : "select * from clients where code_client=:pcode_client");
    q.param("pcode_client").setInt(code);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    return Party{q.field("name_client"), q.field("addr"), q.field("INN"), q.field("KPP"),
                 q.field("RS"),          q.field("KS"),   q.field("BIK"), q.field("PHONES"),
                 q.field("doc_name")};
}

void fillParty(DocumentFill& fill, const Party& party, char index)
{
    const struct {
        const char* placeholder;
        const db::Value& value;
        const char* field;
    } items[] = {
        {"NAME", party.Name, "name_client"}, {"ADDR", party.Addr, "addr"}, {"INN", party.INN, "INN"},
        {"KPP", party.KPP, "KPP"},           {"RS", party.RS, "RS"},       {"KS", party.KS, "KS"},
        {"BIK", party.BIK, "BIK"},           {"TEL", party.Phones, "PHONES"},
    };
    for (const auto& item : items) {
        // The index is appended to the stem, so "NAME" with '2' gives "NAME2"; the third entry is
        // the column strictText names on a NULL, and DocName is never filled here.
        fill.replaceAll(std::string(item.placeholder) + index, strictText(item.value, item.field));
    }
}

} // namespace docs
