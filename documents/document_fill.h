#pragma once
// Filling an open document the way every document command does: placeholders
// "<<NAME>>" found without regard to case, document-level ones in every
// occurrence, row and block ones one at a time (the first occurrence left,
// so that copied rows and blocks fill from the top down), and prepared table
// rows copied once per record, and position blocks. The results of the Word
// routines are not examined: a step that cannot be done leaves the document
// as it was there, and the filling goes on.
//
// Position blocks: table 1 of the template is the block of one position,
// with the document's first picture frame; the paragraph behind it holds the
// marker "<<NEXTTABLE>>". buildBlocks() makes n unfilled copies of the
// block, one after another (each further one on a new page when asked) and
// leaves no marker; the blocks are then filled in order, every fill taking
// the first occurrence left, so that position k fills block k (table k).

#include "docx/word_unit.h"

#include <string>
#include <string_view>

namespace docs {

class DocumentFill {
public:
    explicit DocumentFill(TWordDocumentRef document) : document_(std::move(document)) {}

    // "<<name>>": every occurrence (Count -1) or the first `count` left.
    void replace(std::string_view name, const std::string& value, int count);
    void replaceAll(std::string_view name, const std::string& value) { replace(name, value, -1); }
    void replaceFirst(std::string_view name, const std::string& value) { replace(name, value, 1); }

    // Copies row `row` of table `table` `count` times beside itself.
    void duplicateRow(int table, int row, int count);
    // The prepared row becomes one row per record (none copied for 0 or 1).
    void prepareRows(int table, int row, std::size_t records)
    {
        duplicateRow(table, row, static_cast<int>(records) - 1);
    }

    void deleteRow(int table, int row);

    // `blocks` copies of the block (at least 1), each further one preceded by
    // a page break when `pageBreaks`; no marker is left.
    void buildBlocks(std::size_t blocks, bool pageBreaks);

    // The first frame not yet filled takes the picture (a full CP1251 path).
    // Without a file (an empty path), or when the picture cannot be placed,
    // the frame is removed instead, so that the next block's picture still
    // lands in its own block.
    void placePicture(const std::string& file);

    const TWordDocumentRef& document() const { return document_; }

private:
    TWordDocumentRef document_;
};

} // namespace docs
