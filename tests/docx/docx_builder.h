#pragma once
// Small .docx packages built from XML text with libzip alone, independent of
// the document engine (tests and benchmarks make their templates with it).

#include <string>
#include <utility>
#include <vector>

using ZipFiles = std::vector<std::pair<std::string, std::string>>;  // name, bytes

struct DocxParts {
    std::string body;    // inner XML of w:body; a section follows it
    std::string header;  // inner XML of w:hdr; none when empty
    ZipFiles extraParts;
    std::string extraRelationships;  // more <Relationship> elements of the main part
    bool strict = false;  // WordprocessingML of Strict Open XML
    std::string footnotes = {};  // inner XML of w:footnotes (after the two separators); none when empty
};

// The files of a .docx whose main part declares the namespaces Word writes,
// in archive order: [Content_Types].xml, _rels/.rels, word/document.xml, ...
ZipFiles docxFiles(const DocxParts& parts);

// A zip archive of the files, deflated (or stored as they are).
std::string makeZip(const ZipFiles& files, bool deflated = true);

// makeZip(docxFiles(parts)).
std::string makeDocx(const DocxParts& parts);


// A paragraph holding one empty floating shape of 4 x 3 cm: a picture frame
// as the firm's templates have them.
std::string floatingFrameParagraph();
