#include "word_test.h"

#include "docx/document_viewer.h"
#include "support/rus.h"

#include <filesystem>
#include <functional>

namespace {

class RecordingViewer : public TDocumentViewer {
public:
    bool Show(const std::string& FileName) override
    {
        shown.push_back(FileName);
        return answer;
    }
    std::vector<std::string> shown;
    bool answer = true;
};

class WordUnit : public WordTest {
protected:
    void TearDown() override
    {
        SetDocumentViewer(nullptr);
        WordTest::TearDown();
    }
    // WordCreateFromTemplate expecting failure; returns the message, which
    // reading the template first and making the output of it must give too.
    std::string refused(const std::string& templateFile, const std::string& outFile)
    {
        TWordApplicationRef application = CreateWordApplication();
        TWordDocumentRef document = WordDocument::open(templatePath());
        bool failed = false;
        std::string message;
        WordCreateFromTemplate(application, templateFile, outFile, failed, message, document);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(document);
        EXPECT_TRUE(application->Documents.empty());

        std::string inTwoSteps;
        failed = false;
        WordReadTemplate(templateFile, failed, inTwoSteps, document);
        if (!failed) WordCreateFromTemplate(application, document, outFile, failed, inTwoSteps, document);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(document);
        EXPECT_TRUE(application->Documents.empty());
        EXPECT_EQ(utf8(inTwoSteps), utf8(message));
        return message;
    }
};

TEST_F(WordUnit, ConnectStartsAnApplicationOnceAndQuitEndsIt)
{
    TWordApplicationRef application;
    ASSERT_TRUE(WordConnect(application));
    const TWordApplicationRef first = application;
    ASSERT_TRUE(WordConnect(application));
    EXPECT_EQ(application, first);
    std::string message;
    EXPECT_TRUE(WordQuit(application, message));
    EXPECT_FALSE(application);
    EXPECT_TRUE(WordQuit(application, message));
    EXPECT_FALSE(application);
    EXPECT_TRUE(message.empty());
}

TEST_F(WordUnit, TemplatesThatCannotBeUsedAreRefusedWithAMessage)
{
    startWithBody(para("x"));
    EXPECT_NE(utf8(refused(path("нет.docx"_cp), path("out2.docx"))).find("не существует"), std::string::npos);
    writeFile(path("old.doc"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
    EXPECT_NE(utf8(refused(path("old.doc"), path("out2.docx"))).find("Word 97-2003"), std::string::npos);
    writeFile(path("plain.docx"), "just text");
    EXPECT_NE(utf8(refused(path("plain.docx"), path("out2.docx"))).find("не является документом Word"),
              std::string::npos);
    DocxParts strict{para("x"), {}, {}, {}};
    strict.strict = true;
    writeFile(path("strict.docx"), makeDocx(strict));
    EXPECT_NE(utf8(refused(path("strict.docx"), path("out2.docx"))).find("Strict"), std::string::npos);
    EXPECT_NE(utf8(refused(templatePath(), path("no/such/out.docx"))).find("не существует"), std::string::npos);
    EXPECT_FALSE(refused(templatePath(), templatePath()).empty());
    EXPECT_FALSE(std::filesystem::exists(path("out2.docx")));
    finish();
}

// A package whose main part is no document with a body, or one of whose XML
// parts is cut short, is no Word document.
TEST_F(WordUnit, APackageWithoutADocumentOrWithAPartCutShortIsRefused)
{
    startWithBody(para("x"));
    const auto cut = [](const std::string& end) {
        return [end](std::string& bytes) { bytes.erase(bytes.rfind(end)); };
    };
    const auto swap = [](const std::string& from, const std::string& to) {
        return [from, to](std::string& bytes) {
            for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
                bytes.replace(at, from.size(), to);
            }
        };
    };
    const struct {
        const char* part;
        std::function<void(std::string&)> edit;
    } cases[] = {
        {"word/document.xml", swap("w:document", "w:hdr")},
        {"word/document.xml", swap("w:body", "w:tbl")},
        {"word/document.xml", cut("</w:body>")},
        {"[Content_Types].xml", cut("</Types>")},
        {"_rels/.rels", cut("</Relationships>")},
        {"word/_rels/document.xml.rels", cut("</Relationships>")},
    };
    for (const auto& c : cases) {
        ZipFiles files = docxFiles(DocxParts{para("x"), {}, {}, {}});
        for (auto& [name, bytes] : files) {
            if (name == c.part) c.edit(bytes);
        }
        writeFile(path("broken.docx"), makeZip(files));
        EXPECT_NE(utf8(refused(path("broken.docx"), path("out2.docx"))).find("не является документом Word"),
                  std::string::npos)
            << c.part;
    }
    EXPECT_FALSE(std::filesystem::exists(path("out2.docx")));
    finish();
}

TEST_F(WordUnit, AReadTemplateBecomesTheOutputAsItWasRead)
{
    writeFile(templatePath(), makeDocx({para("&lt;&lt;A&gt;&gt;"), {}, {}, {}}));
    bool failed = true;
    std::string message;
    TWordDocumentRef read;
    WordReadTemplate(templatePath(), failed, message, read);
    ASSERT_FALSE(failed) << utf8(message);
    EXPECT_EQ(read->fileName(), templatePath());
    // what the output is made of is what was read, not the file as it is now
    writeFile(templatePath(), makeDocx({para("changed"), {}, {}, {}}));
    ASSERT_TRUE(WordConnect(app));
    WordCreateFromTemplate(app, read, outputPath(), failed, message, doc);
    ASSERT_FALSE(failed) << utf8(message);
    EXPECT_EQ(doc, read);
    EXPECT_EQ(doc->fileName(), outputPath());
    ASSERT_EQ(app->Documents.size(), 1u);
    EXPECT_EQ(app->Documents[0], read);
    EXPECT_FALSE(std::filesystem::exists(outputPath()));
    replace("<<A>>", "1", -1);
    EXPECT_EQ(finish(), "P:1\n");

    message.clear();
    WordCreateFromTemplate(app, TWordDocumentRef(), outputPath(), failed, message, doc);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(doc);
    EXPECT_FALSE(message.empty());
}

TEST_F(WordUnit, ADocxNamedDocIsATemplateLikeAnyOther)
{
    writeFile(path("Счет.doc"), makeDocx({para("&lt;&lt;A&gt;&gt;"), {}, {}, {}}));
    TWordApplicationRef application = CreateWordApplication();
    bool failed = true;
    std::string message;
    TWordDocumentRef document;
    WordCreateFromTemplate(application, path("Счет.doc"_cp), path("С_000042.doc"_cp), failed, message, document);
    ASSERT_FALSE(failed) << utf8(message);
    EXPECT_TRUE(WordReplaceText(document, "<<a>>", "ok", false, -1, failed, message));
    EXPECT_TRUE(WordCloseAllDocuments(application, message));
    EXPECT_TRUE(application->Documents.empty());
    expectCleanPackage(path("С_000042.doc"));
    EXPECT_EQ(documentModel(path("С_000042.doc")), "P:ok\n");
}

TEST_F(WordUnit, TheOutputIsWrittenWhenClosedAndQuitSavesAnUnfinishedOneApart)
{
    const std::string earlier = makeDocx({para("прежний"), {}, {}, {}});
    writeFile(outputPath(), earlier);
    startWithBody(para("&lt;&lt;A&gt;&gt; &lt;&lt;B&gt;&gt;"));
    replace("<<A>>", "1", -1);
    EXPECT_EQ(readFile(outputPath()), earlier);
    // quitting with the document open: it was not finished
    std::string message;
    EXPECT_TRUE(WordQuit(app, message)) << utf8(message);
    EXPECT_FALSE(app);
    EXPECT_EQ(readFile(outputPath()), earlier);
    const std::string unfinished = path("output (не завершен).docx");
    expectCleanPackage(unfinished);
    EXPECT_EQ(documentModel(unfinished), "P:1 <<B>>\n");

    startWithBody(para("&lt;&lt;A&gt;&gt;"));
    replace("<<A>>", "2", -1);
    EXPECT_EQ(readFile(outputPath()), earlier);
    EXPECT_EQ(finish(), "P:2\n");
    EXPECT_EQ(documentModel(unfinished), "P:1 <<B>>\n");   // an older unfinished copy is no concern of the close
}

TEST_F(WordUnit, AnUnfinishedNameHasItsMarkBeforeTheExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"docs/Счета/С_000128.docx", "docs/Счета/С_000128 (не завершен).docx"},
        {"docs/Акт[01.12.2026-31.12.2026].docx", "docs/Акт[01.12.2026-31.12.2026] (не завершен).docx"},
        {"a.b/без расширения", "a.b/без расширения (не завершен)"},
        {"docs/.docx", "docs/.docx (не завершен)"},
    };
    for (const auto& [name, unfinished] : cases) EXPECT_EQ(utf8(docs::unfinishedName(rus(name))), unfinished);
}

TEST_F(WordUnit, SavingKeepsTheReplacedFilesPermissionsAndWritesThroughALink)
{
    std::filesystem::create_directory(path("real"));
    writeFile(path("real/out.docx"), "old");
    std::filesystem::permissions(path("real/out.docx"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("real/out.docx", path("link.docx"));
    writeFile(templatePath(), makeDocx({para("&lt;&lt;A&gt;&gt;"), {}, {}, {}}));
    ASSERT_TRUE(WordConnect(app));
    bool failed = true;
    std::string message;
    WordCreateFromTemplate(app, templatePath(), path("link.docx"), failed, message, doc);
    ASSERT_FALSE(failed) << utf8(message);
    replace("<<A>>", "1", -1);
    EXPECT_TRUE(WordCloseAllDocuments(app, message)) << utf8(message);
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.docx")));
    EXPECT_EQ(documentModel(path("real/out.docx")), "P:1\n");
    EXPECT_EQ(std::filesystem::status(path("real/out.docx")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(WordUnit, AFailedSaveOnCloseOrQuitIsReportedWithItsReason)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit);
        startWithBody(para("&lt;&lt;A&gt;&gt;"));
        replace("<<A>>", "1", -1);
        // A folder now stands where the save goes: no save can replace it.
        const std::string target = quit ? path("output (не завершен).docx") : outputPath();
        std::filesystem::create_directory(target);
        std::string message;
        EXPECT_FALSE(quit ? WordQuit(app, message) : WordCloseAllDocuments(app, message));
        EXPECT_NE(utf8(message).find("Не удалось сохранить документ"), std::string::npos) << utf8(message);
        EXPECT_NE(utf8(message).find("это папка"), std::string::npos) << utf8(message);
        if (quit) {
            EXPECT_FALSE(app);
        } else {
            EXPECT_EQ(app->Documents.size(), 1u);  // the document stays open, unsaved
            std::filesystem::remove(target);
            EXPECT_TRUE(WordCloseAllDocuments(app, message));
            EXPECT_EQ(documentModel(target), "P:1\n");
        }
        std::filesystem::remove_all(target);
    }
}

TEST_F(WordUnit, CloseTellsWhyTheOutputCouldNotBeWritten)
{
    writeFile(templatePath(), makeDocx({para("&lt;&lt;A&gt;&gt;"), {}, {}, {}}));
    std::filesystem::create_directory(path("out"));
    TWordApplicationRef application = CreateWordApplication();
    bool failed = true;
    std::string message;
    TWordDocumentRef document;
    WordCreateFromTemplate(application, templatePath(), path("out/Д_000042.docx"_cp), failed, message, document);
    ASSERT_FALSE(failed) << utf8(message);
    EXPECT_TRUE(WordReplaceText(document, "<<A>>", "1", false, -1, failed, message));
    std::filesystem::remove_all(path("out"));
    message.clear();
    EXPECT_FALSE(WordCloseAllDocuments(application, message));
    EXPECT_NE(utf8(message).find("Д_000042.docx"), std::string::npos) << utf8(message);
    EXPECT_NE(utf8(message).find("не существует"), std::string::npos) << utf8(message);
    EXPECT_EQ(application->Documents.size(), 1u);
    std::filesystem::create_directory(path("out"));
    EXPECT_TRUE(WordCloseAllDocuments(application, message));
    EXPECT_TRUE(application->Documents.empty());
    EXPECT_EQ(documentModel(path("out/Д_000042.docx")), "P:1\n");
    message.clear();
    EXPECT_FALSE(WordCloseAllDocuments(TWordApplicationRef(), message));
    EXPECT_FALSE(message.empty());
}

TEST_F(WordUnit, RoutinesWithoutADocumentFailWithoutThrowing)
{
    const TWordDocumentRef none;
    bool failed = false;
    std::string message;
    EXPECT_FALSE(WordReplaceText(none, "a", "b", false, 1, failed, message));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(WordDuplicateTableRow(none, 1, 1, 1, failed, message));
    EXPECT_FALSE(WordDeleteTableRow(none, 1, 1, failed, message));
    EXPECT_FALSE(WordReplaceShapeWithPicture(none, 1, "x.png", failed, message));
    EXPECT_FALSE(WordDuplicateParagraph(none, "a", false, 1, message));
    EXPECT_FALSE(WordCopyTableToMarker(none, 1, "a", 1, message));
    EXPECT_FALSE(WordInsertPageBreaks(none, "a", 1, 1, failed, message));
    TWordRangeRef range = std::make_shared<TWordRange>();
    WordFindParagraph(none, "a", false, failed, message, range);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(range);
    EXPECT_FALSE(WordCloseAllDocuments(TWordApplicationRef(), message));
    // Count 0 does nothing, even without a document.
    EXPECT_TRUE(WordReplaceText(none, "a", "b", false, 0, failed, message));
    EXPECT_FALSE(failed);
}

TEST_F(WordUnit, AFinishedDocumentIsHandedToTheViewer)
{
    startWithBody(para("x"));
    bool failed = false;
    std::string message;
    EXPECT_TRUE(WordCloseAllDocuments(app, message));
    EXPECT_FALSE(WordOpenDocument(app, outputPath(), failed, message));
    EXPECT_TRUE(failed);
    RecordingViewer viewer;
    SetDocumentViewer(&viewer);
    EXPECT_TRUE(WordOpenDocument(app, outputPath(), failed, message));
    EXPECT_FALSE(failed);
    EXPECT_EQ(viewer.shown, std::vector<std::string>{outputPath()});
    viewer.answer = false;
    EXPECT_FALSE(WordOpenDocument(app, outputPath(), failed, message));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(WordOpenDocument(app, path("absent.docx"), failed, message));
    EXPECT_EQ(viewer.shown.size(), 2u);
    EXPECT_TRUE(WordQuit(app, message));
}

// A document the application itself saved is shown as saved, without being
// read again: the engine's limits on what it reads from outside (a finished
// technical card of many drawings may pass them) do not keep it from view.
// Any other file is read, and refused when it is no document.
TEST_F(WordUnit, ADocumentItSavedIsShownWithoutBeingReadAgain)
{
    startWithBody(para("x"));
    bool failed = false;
    std::string message;
    ASSERT_TRUE(WordCloseAllDocuments(app, message));
    writeFile(outputPath(), std::string(100, 'x'));   // unreadable as a package
    RecordingViewer viewer;
    SetDocumentViewer(&viewer);
    EXPECT_TRUE(WordOpenDocument(app, outputPath(), failed, message));
    EXPECT_FALSE(failed) << message;
    writeFile(path("other.docx"), std::string(100, 'x'));
    EXPECT_FALSE(WordOpenDocument(app, path("other.docx"), failed, message));
    EXPECT_TRUE(failed);
    EXPECT_EQ(viewer.shown, std::vector<std::string>{outputPath()});
    EXPECT_TRUE(WordQuit(app, message));
}

} // namespace
