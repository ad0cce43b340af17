#pragma once
// The rules a Word template keeps so that the document commands can fill it,
// checked on the package with the tests' own zip and XML reading (not the
// engine's find). A placeholder is a name between "<<" and ">>" inside one
// paragraph of the main body; its spelling is compared exactly.
//
// - No placeholder outside the main body: none in headers, footers, notes or
//   any other part, none in text boxes or the fallback content of a drawing.
// - The body holds exactly the placeholders the rules name (and the block
//   marker "<<NEXTTABLE>>" in a block template), no text with a stray "<<" or ">>".
// - Table 1 is the first top-level table of the body, as Word counts tables.
// - Row placeholders stand once each, all in the prepared row of table 1, and
//   that row holds no other placeholder; the other rows the commands copy or
//   delete hold none at all.
// - No vertical merge touches a prepared row (in it, or continued from it in
//   the row below).
// - Once placeholders (filled with Count 1) and block placeholders stand
//   exactly once, outside the prepared rows; block placeholders inside table 1,
//   once placeholders of a block template outside it (or every block would
//   repeat them).
// - Header placeholders (filled in every occurrence) stand at least once,
//   outside the prepared rows.
// - A block template has exactly one floating drawing (the picture frame:
//   a DrawingML anchor, counted once also inside mc:AlternateContent) and no
//   VML shape, the frame inside table 1, and the paragraph right after table 1
//   holds nothing but "<<NEXTTABLE>>".
// - A block stays on one page: every row of table 1 is kept from splitting,
//   and every paragraph of table 1 but those of its last row keeps with the
//   next one (itself or through its paragraph style).

#include <set>
#include <string>
#include <vector>

struct TemplateRules {
    std::string label;  // ASCII name for test output
    std::string file;   // UTF-8 file name in the templates folder
    std::set<std::string> header;  // Count -1: anywhere outside the prepared rows
    std::set<std::string> once;    // Count 1
    std::set<std::string> block;   // Count 1 inside table 1, outside the prepared rows
    std::vector<int> preparedRows; // rows of table 1 that the commands copy or delete
    int placeholderRow = 0;        // the one of them that holds the row placeholders
    std::set<std::string> row;     // its placeholders
    bool positionBlocks = false;   // table 1 is a position block with frame and marker
};

// The faults of the template at `path` against `rules`; empty when it keeps them.
std::vector<std::string> lintTemplate(const std::string& path, const TemplateRules& rules);
