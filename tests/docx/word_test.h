#pragma once
// A test that fills a document through the wrapper routines: the template is
// written from XML text, the output is created from it, and finish() closes
// the document, lints the package and returns its text model.

#include "docx_fixture.h"
#include "package_check.h"

#include "docx/word_unit.h"
#include "support/rus.h"

class WordTest : public TempFolderTest {
protected:
    // Creates output.docx from a template with these parts.
    void start(const DocxParts& parts) { startWithPackage(makeDocx(parts)); }
    // Creates output.docx from a template of these bytes.
    void startWithPackage(const std::string& bytes)
    {
        writeFile(templatePath(), bytes);
        ASSERT_TRUE(WordConnect(app));
        bool failed = true;
        std::string message;
        WordCreateFromTemplate(app, templatePath(), outputPath(), failed, message, doc);
        ASSERT_FALSE(failed) << utf8(message);
        ASSERT_TRUE(doc);
    }
    void startWithBody(const std::string& body) { start(DocxParts{body, {}, {}, {}}); }

    std::string finish()
    {
        std::string message;
        EXPECT_TRUE(WordCloseAllDocuments(app, message)) << message;
        expectCleanPackage(outputPath());
        return documentModel(outputPath());
    }

    // WordReplaceText with MatchCase False, expecting success.
    void replace(const std::string& find, const std::string& value, int count)
    {
        bool failed = true;
        std::string message;
        EXPECT_TRUE(WordReplaceText(doc, find, value, false, count, failed, message));
        EXPECT_FALSE(failed) << message;
    }

    std::string templatePath() const { return path("template.docx"); }
    std::string outputPath() const { return path("output.docx"); }

    TWordApplicationRef app;
    TWordDocumentRef doc;
};

// A paragraph of one plain run.
inline std::string para(const std::string& text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}
