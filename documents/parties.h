#pragma once
// The parties of a contract or invoice: a client's or own firm's row of
// `clients`, and its eight placeholders "<<NAME1>>", "<<ADDR1>>", "<<INN1>>",
// "<<KPP1>>", "<<RS1>>", "<<KS1>>", "<<BIK1>>", "<<TEL1>>" (or ...2), each
// filled in every occurrence with the strict text of its column.

#include "documents/document_fill.h"
#include "documents/statement_pool.h"

#include <cstdint>
#include <optional>

namespace docs {

struct Party {
    db::Value Name, Addr, INN, KPP, RS, KS, BIK, Phones;   // NULLs as stored
    db::Value DocName;   // an own firm's contract template, a bare file name
};

// The client `code` ("select * from clients where code_client=:pcode_client");
// with myFirmOnly, only when it is an own firm (is_myfirm = 1). nullopt when
// there is no such row.
std::optional<Party> readParty(StatementPool& pool, int32_t code, bool myFirmOnly);

// index: '1' or '2'. A NULL ends the command (strict text).
void fillParty(DocumentFill& fill, const Party& party, char index);

} // namespace docs
