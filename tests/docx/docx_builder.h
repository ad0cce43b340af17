#pragma once
// Small .docx packages built from XML text with libzip alone, independent of
// the document engine (tests and benchmarks make their templates with it).

#include <string>
#include <utility>
#include <vector>

struct DocxParts {
    std::string body;    // inner XML of w:body; a section follows it
    std::string header;  // inner XML of w:hdr; none when empty
    std::vector<std::pair<std::string, std::string>> extraParts;  // name, bytes
    std::string extraRelationships;  // more <Relationship> elements of the main part
    bool strict = false;  // WordprocessingML of Strict Open XML
};

// The bytes of a .docx whose main part declares the namespaces Word writes.
std::string makeDocx(const DocxParts& parts);


// A paragraph holding one empty floating shape of 4 x 3 cm: a picture frame
// as the firm's templates have them.
std::string floatingFrameParagraph();
