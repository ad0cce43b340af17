// The document production sequence with scripted boxes and a recording
// viewer: the closing question answered No and Yes, a template or output
// that cannot be made, a final save that fails, and an error mid-fill.

#include "document_lines.h"
#include "docx_fixture.h"
#include "package_check.h"
#include "recording_viewer.h"

#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "support/rus.h"
#include "support/scripted_boxes.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;

class Sequence : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        writeFile(path("template.docx"),
                  makeDocx({"<w:p><w:r><w:t>&lt;&lt;A&gt;&gt; &lt;&lt;B&gt;&gt;</w:t></w:r></w:p>", {}, {}, {}}));
    }

    // Runs the sequence under its handler; the fill replaces A, then runs `more`.
    void produce(const std::string& templateFile, const std::string& output, const std::function<void()>& more = {})
    {
        filled_ = false;
        docs::DocumentSequence sequence(nullptr);
        sequence.handle([&] {
            sequence.produce(templateFile, output, "Готово?"_cp, [&](docs::DocumentFill& fill) {
                filled_ = true;
                fill.replaceAll("a", "1");
                if (more) more();
                fill.replaceAll("B", "2");
            });
        });
    }

    ScriptedBoxes boxes_;
    RecordingViewer viewer_;
    bool filled_ = false;
};

TEST_F(Sequence, NoKeepsTheSavedOutputAndYesHandsItToTheViewer)
{
    boxes_.answer(IDNO);
    produce(path("template.docx"), path("out.docx"));
    EXPECT_THAT(boxes_.log(), ElementsAre("Готово? | Внимание | 0x24"));
    expectCleanPackage(path("out.docx"));
    EXPECT_THAT(documentLines(path("out.docx")), ElementsAre("1 2"));
    EXPECT_TRUE(viewer_.shown.empty());

    boxes_.clear();
    boxes_.answer(IDYES);
    produce(path("template.docx"), path("out.docx"));
    EXPECT_THAT(boxes_.log(), ElementsAre("Готово? | Внимание | 0x24"));
    EXPECT_THAT(viewer_.shown, ElementsAre(path("out.docx")));

    boxes_.clear();
    viewer_.answer = false;
    boxes_.answer(IDYES).answer(IDOK);
    produce(path("template.docx"), path("out.docx"));
    ASSERT_EQ(boxes_.log().size(), 2u);
    EXPECT_EQ(boxes_.log()[1], "Документ сохранен в файле «" + path("out.docx") +
                                   "», но открыть его не удалось: нужна программа для документов .docx (например, "
                                   "LibreOffice Writer). | Ошибка | 0x2010");
}

TEST_F(Sequence, ATemplateOrOutputThatCannotBeMadeIsReportedAndNothingIsFilled)
{
    boxes_.answer(IDOK);
    produce(path("нет.docx"_cp), path("out.docx"));
    EXPECT_THAT(boxes_.log(), ElementsAre("Не удалось открыть файл «" + path("нет.docx") +
                                          "»: файл или папка не существует. | Ошибка | 0x2010"));
    EXPECT_FALSE(filled_);
    EXPECT_FALSE(std::filesystem::exists(path("out.docx")));

    writeFile(path("docs"), "a file where the output folder should be");
    boxes_.clear();
    boxes_.answer(IDOK);
    produce(path("template.docx"), path("docs/out.docx"));
    EXPECT_THAT(boxes_.log(), ElementsAre("Не удалось сохранить документ «" + path("docs/out.docx") +
                                          "»: часть пути не является папкой. | Ошибка | 0x2010"));
    EXPECT_FALSE(filled_);
}

TEST_F(Sequence, AFailedFinalSaveIsReportedWithItsReasonAndNoQuestionFollows)
{
    std::filesystem::create_directory(path("out"));
    boxes_.answer(IDOK);
    produce(path("template.docx"), path("out/Д_000042.docx"_cp), [&] { std::filesystem::remove_all(path("out")); });
    EXPECT_TRUE(filled_);
    EXPECT_THAT(boxes_.log(), ElementsAre("Не удалось сохранить документ «" + path("out/Д_000042.docx") +
                                          "»: файл или папка не существует. | Ошибка | 0x2010"));
    EXPECT_TRUE(viewer_.shown.empty());
}

TEST_F(Sequence, AnErrorMidFillSavesWhatWasFilledThenShowsItsMessage)
{
    boxes_.answer(IDOK);
    produce(path("template.docx"), path("out.docx"), [] { docs::strictText(db::Value(), "name_client"); });
    EXPECT_THAT(boxes_.log(), ElementsAre("В базе данных не заполнено поле «name_client». | Ошибка | 0x2010"));
    expectCleanPackage(path("out.docx"));
    EXPECT_THAT(documentLines(path("out.docx")), ElementsAre("1 <<B>>"));
}

TEST_F(Sequence, AnErrorBeforeTheOutputLeavesNoFile)
{
    boxes_.answer(IDOK);
    docs::DocumentSequence sequence(nullptr);
    sequence.handle([] { docs::strictInt(db::Value(), "NumDoc"); });
    EXPECT_THAT(boxes_.log(), ElementsAre("В базе данных не заполнено поле «NumDoc». | Ошибка | 0x2010"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

} // namespace
