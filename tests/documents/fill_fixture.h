#pragma once
// Filling a small template made in the test and reading the output back:
// paragraphs written from UTF-8 text with their placeholders, database
// values, and a fill run on a fresh output whose lines (document_lines.h)
// come back after the package lint.

#include "docx_fixture.h"

#include "db/db_value.h"
#include "documents/document_fill.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A paragraph of one run; "<<" and ">>" escaped.
std::string para(const std::string& utf8Text);

db::Value text(const char* utf8Text);
db::Value money(std::int64_t cents);

class DocumentFillTest : public TempFolderTest {
protected:
    // Fills a template of this body into output.docx and saves it; what the
    // fill raised is kept in error_ (UTF-8). The output's lines.
    std::vector<std::string> filled(const std::string& body, const std::function<void(docs::DocumentFill&)>& fill);

    std::string error_;
};
