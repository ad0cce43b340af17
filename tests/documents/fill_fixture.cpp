/*
 * Helpers for the fill tests. para builds the XML of a one-run paragraph, and text and money build
 * database values. filled writes a template with the given body, creates output.docx from it
 * through the Word layer, runs the fill, closes and saves, lints the package and returns the
 * output's lines.
 */
#include "fill_fixture.h"

#include "document_lines.h"
#include "package_check.h"

#include "support/rus.h"

std::string para(const std::string& utf8Text)
{
    std::string escaped;
    for (char c : utf8Text) {
        // With only angle brackets escaped, <<NAME>> reaches the XML as &lt;&lt;NAME&gt;&gt;.
        if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + escaped + "</w:t></w:r></w:p>";
}

db::Value text(const char* utf8Text)
{
    return db::Value::text(rus(utf8Text));
}

db::Value money(std::int64_t cents)
{
    // money(12345) is the decimal 123.45: cents at scale 2.
    return db::Value::decimal(cents, 2);
}

std::vector<std::string> DocumentFillTest::filled(const std::string& body,
                                                  const std::function<void(docs::DocumentFill&)>& fill)
{
    // Header, extra parts and extra relationships stay empty, and strict stays false.
    writeFile(path("template.docx"), makeDocx({body, {}, {}, {}}));
    TWordApplicationRef app;
    EXPECT_TRUE(WordConnect(app));
    bool failed = true;
    std::string message;
    TWordDocumentRef document;
    WordCreateFromTemplate(app, path("template.docx"), path("output.docx"), failed, message, document);
    EXPECT_FALSE(failed) << utf8(message);
    docs::DocumentFill filling(document);
    // error_ is cleared so that it reflects only this fill. An exception is caught so that the
    // document is still closed, linted and read.
    error_.clear();
    try {
        fill(filling);
    } catch (const std::exception& e) {
        error_ = utf8(e.what());
    }
    // what was filled is saved, also when the fill stopped
    EXPECT_TRUE(WordCloseAllDocuments(app, message)) << utf8(message);
    expectCleanPackage(path("output.docx"));
    return documentLines(path("output.docx"));
}
