#pragma once
// What a document command must find in its template before it makes the
// output, so that no record of the order is silently left out of it: where a
// second or later position block is to be placed, table 1 (the block) and
// the block marker "<<NEXTTABLE>>"; where a prepared table row is to be
// copied for a further record, that row holding at least one of the
// placeholders the command fills in it (a row without any is not the
// prepared row: the copies would stay empty and the values of every record
// after the first would be lost).
//
// A plain value placeholder missing from a template is no fault (a firm may
// remove one on purpose), and what this order does not need is not asked
// for: the block marker only for two or more blocks, a row's placeholders
// only for two or more rows made of it.

#include <cstddef>
#include <string>
#include <vector>

class WordDocument;

namespace docs {

struct TemplateNeeds {
    std::size_t Blocks = 0;                   // position blocks to make of table 1
    int Table = 1, Row = 0;                   // the prepared row (Row 0: none)
    std::vector<const char*> RowPlaceholders; // names without "<<" and ">>", UTF-8 literals
    std::size_t Rows = 0;                     // rows to make of it (its most in one table)
};

// The command's message (CP1251) naming the template and the marker it
// lacks, or the empty text when it has what `needs` asks for. `document` is
// the template as WordReadTemplate read it, before the output is made of it
// (the message names its file): the check reads no file of its own, and it
// only looks, leaving the document as it was read.
std::string lackingMarker(WordDocument& document, const TemplateNeeds& needs);

} // namespace docs
