// The story's index follows every edit: after each routine that adds, splits
// or removes paragraphs, the paragraphs, the occurrences of searched texts
// and the frames it gives are those of an index built afresh.

#include "word_test.h"

#include "test_images.h"

#include <functional>

namespace {

// Every occurrence of the text, in order, as the story finds them.
std::vector<std::tuple<std::size_t, std::size_t>> occurrences(MainStory& story, std::u32string_view text, bool matchCase)
{
    std::vector<std::tuple<std::size_t, std::size_t>> out;
    StoryPosition from;
    while (const auto match = story.find(text, matchCase, from, story.end())) {
        out.emplace_back(match->paragraph, match->start);
        from = {match->paragraph, match->end};
    }
    return out;
}

class StoryIndex : public WordTest {
protected:
    void expectAsIfBuiltAfresh(const std::string& step)
    {
        SCOPED_TRACE(step);
        MainStory& kept = doc->story();
        MainStory fresh(doc->body());
        ASSERT_EQ(kept.paragraphCount(), fresh.paragraphCount());
        for (std::size_t i = 0; i < fresh.paragraphCount(); ++i) {
            EXPECT_EQ(kept.paragraphNode(i), fresh.paragraphNode(i)) << i;
        }
        for (const std::u32string text : {U"<<A>>", U"<<a>>", U"<<NEXT>>", U"окно"}) {
            for (const bool matchCase : {false, true}) {
                EXPECT_EQ(occurrences(kept, text, matchCase), occurrences(fresh, text, matchCase));
            }
        }
        const auto frame = kept.shape(1);
        const auto freshFrame = fresh.shape(1);
        ASSERT_EQ(bool(frame), bool(freshFrame));
        if (frame && placed_ == 0) {
            EXPECT_EQ(frame->node, freshFrame->node);
        }
    }
    int placed_ = 0;
};

TEST_F(StoryIndex, FollowsEveryEditAsAFreshIndexWould)
{
    const std::string row = "<w:tr><w:tc>" + para("&lt;&lt;A&gt;&gt; окно") + "</w:tc><w:tc>" + para("&lt;&lt;a&gt;&gt;") +
                            "</w:tc></w:tr>";
    startWithBody(para("Окно &lt;&lt;A&gt;&gt;") + "<w:tbl>" + row + row + "</w:tbl>" + para("до &lt;&lt;NEXT&gt;&gt; после") +
                  "<w:sdt><w:sdtContent><w:tbl>" + row + "</w:tbl></w:sdtContent></w:sdt>" + floatingFrameParagraph() +
                  "<w:customXml>" + para("&lt;&lt;NEXT&gt;&gt;") + para("&lt;&lt;P&gt;&gt; окно") + "</w:customXml>" +
                  floatingFrameParagraph() + para("конец"));
    writeFile(path("a.png"), kPng);
    bool failed = false;
    std::string message;
    // Each step is made on an index built before it.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"rows copied", [&] { EXPECT_TRUE(WordDuplicateTableRow(doc, 1, 2, 3, failed, message)); }},
        {"a row of the content control copied", [&] { EXPECT_TRUE(WordDuplicateTableRow(doc, 2, 1, 1, failed, message)); }},
        {"a row deleted", [&] { EXPECT_TRUE(WordDeleteTableRow(doc, 1, 3, failed, message)); }},
        {"paragraphs copied", [&] { EXPECT_TRUE(WordDuplicateParagraph(doc, "<<NEXT>>", false, 2, message)); }},
        {"a table pasted at a marker inside text", [&] { EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXT>>", 1, message)); }},
        {"tables pasted at bare markers", [&] { EXPECT_TRUE(WordCopyTableToMarker(doc, 2, "<<NEXT>>", 5, message)); }},
        {"page breaks", [&] { EXPECT_TRUE(WordInsertPageBreaks(doc, "<<P>>", -1, 1, failed, message)); }},
        {"one replaced", [&] { replace("<<A>>", "<<a>> и окно", 1); }},
        {"all replaced", [&] { replace("окно", "<<NEXT>>", -1); }},
        {"a picture placed", [&] {
             EXPECT_TRUE(WordReplaceShapeWithPicture(doc, 1, path("a.png"), failed, message));
             ++placed_;
         }},
        {"the last table's rows deleted", [&] {
             EXPECT_TRUE(WordDeleteTableRow(doc, 2, 1, failed, message));
             EXPECT_TRUE(WordDeleteTableRow(doc, 2, 1, failed, message));
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        expectAsIfBuiltAfresh(name);
    }
    finish();
}

} // namespace
