/*
 * Tests that WordReplaceShapeWithPicture fills floating frames with JPEG, PNG, BMP or GIF pictures
 * in document order, one frame per call, and that WordDeleteShape removes shapes by their number.
 * framesDocument builds a body of an inline picture, an anchored DrawingML frame, a Word 2010
 * frame with a VML fallback and a floating picture; a picture in line with the text is no frame, a
 * floating one is. Each test starts a document, places or deletes, then compares finish()'s
 * paragraph summary, sometimes also reading word/document.xml back with pugixml to check the
 * anchor the picture took over. Damaged files must be refused with the frame left as it was, while
 * flaws that decoders tolerate must pass.
 */
#include "word_test.h"

#include "test_images.h"

#include <pugixml.hpp>
#include <zip.h>

namespace {

// Builds a paragraph with a square-wrapped anchored shape of 1800000×1200000 EMU, given its docPr
// id and horizontal offset; the offset string is inserted as it stands.
std::string anchoredFrame(int id, const char* x)
{
    return std::string(R"(<w:p><w:r><w:drawing><wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0" relativeHeight="3" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1" wp14:anchorId="0A0B0C0D">)"
                       R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="column"><wp:posOffset>)") + x +
           R"(</wp:posOffset></wp:positionH><wp:positionV relativeFrom="paragraph"><wp:posOffset>12700</wp:posOffset></wp:positionV>)"
           R"(<wp:extent cx="1800000" cy="1200000"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapSquare wrapText="bothSides"/>)"
           R"(<wp:docPr id=")" + std::to_string(id) + R"(" name="Frame"/><wp:cNvGraphicFramePr/>)"
           R"(<a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
           R"(<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="1800000" cy="1200000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:bodyPr/></wps:wsp>)"
           R"(</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>)";
}

// A Word 2010 frame: the DrawingML shape with its VML fallback.
std::string alternateFrame(int id)
{
    // Strips the leading <w:p><w:r> and the trailing </w:r></w:p> from the anchored frame (22
    // characters of wrapper in all), so the drawing sits alone inside mc:Choice.
    return R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps">)" +
           anchoredFrame(id, "36000").substr(std::string("<w:p><w:r>").size(),
                                            anchoredFrame(id, "36000").size() - std::string("<w:p><w:r></w:r></w:p>").size()) +
           R"(</mc:Choice><mc:Fallback><w:pict><v:rect style="width:141.7pt;height:94.5pt"/></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>)";
}

// A picture already in place: floating (a frame) or in line with the text
// (no shape, as in Word).
std::string pictureFrame(int id, bool floating)
{
    // Both holders share the 900000×600000 extent, and the floating one aligns right to the margin
    // and wraps top and bottom. The picture points at rId20, the relationship framesDocument adds.
    const std::string holder = floating
        ? R"(<wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" relativeHeight="5" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">)"
          R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="margin"><wp:align>right</wp:align></wp:positionH>)"
          R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>)"
          R"(<wp:extent cx="900000" cy="600000"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapTopAndBottom/>)"
        : R"(<wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="900000" cy="600000"/>)";
    return R"(<w:p><w:r><w:drawing>)" + holder + R"(<wp:docPr id=")" + std::to_string(id) + R"(" name="Old picture"/><wp:cNvGraphicFramePr/>)"
           R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
           R"(<pic:nvPicPr><pic:cNvPr id="0" name="old.png"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId20"/>)"
           R"(<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="900000" cy="600000"/></a:xfrm>)"
           R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>)" +
           (floating ? "</wp:anchor>" : "</wp:inline>") + "</w:drawing></w:r></w:p>";
}

DocxParts framesDocument()
{
    DocxParts parts;
    // There are three frames in body order: the anchored frame, the Word 2010 frame and the
    // floating picture. The inline picture with id 5 comes first but is no frame, so index 4 is
    // out of range.
    parts.body = pictureFrame(5, false) + para("Один") + anchoredFrame(1, "72000") + para("Два") + alternateFrame(2) +
                 para("Три") + pictureFrame(3, true);
    // The body uses ids 5, 1, 2 and 3, and this logo takes id 4, so no drawing id repeats across
    // the package.
    parts.header = R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="10" cy="10"/><wp:docPr id="4" name="Logo"/>)"
                   R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"/></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    // image1.png is the old pictures' media, so new pictures are named from image2 on.
    parts.extraParts.emplace_back("word/media/image1.png", kPng);
    parts.extraRelationships =
        R"(<Relationship Id="rId20" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)";
    return parts;
}

class Pictures : public WordTest {
protected:
    std::string picture(const char* name, const std::string& bytes)
    {
        const std::string file = path(name);
        writeFile(file, bytes);
        return file;
    }
    // Fills frame 1, which after each success is the next frame left, and checks that failed is
    // set exactly when the call returns false.
    bool place(const std::string& file, std::string* message = nullptr)
    {
        bool failed = false;
        std::string text;
        const bool ok = WordReplaceShapeWithPicture(doc, 1, file, failed, text);
        EXPECT_EQ(failed, !ok);
        if (message) *message = text;
        return ok;
    }
};

TEST_F(Pictures, EachPictureFillsTheFirstFrameLeftAndTakesItsPlaceAndSize)
{
    start(framesDocument());
    EXPECT_TRUE(place(picture("a.jpg", kJpeg)));
    EXPECT_TRUE(place(picture("b.bmp", kBmp)));
    EXPECT_TRUE(place(picture("c.gif", kGif)));
    // Frames keep their extent: the two shapes give 1800000×1200000 and the floating picture keeps
    // 900000×600000. Each media name takes its file's type (jpeg, bmp, gif).
    EXPECT_EQ(finish(),
              "P:<IMG word/media/image1.png 900000*600000>\n"
              "P:Один\nP:<IMG word/media/image2.jpeg 1800000*1200000>\n"
              "P:Два\nP:<IMG word/media/image3.bmp 1800000*1200000>\n"
              "P:Три\nP:<IMG word/media/image4.gif 900000*600000>\n");
    // The anchored picture keeps the frame's anchor, position and wrapping.
    int error = 0;
    // Reads document.xml straight from the zip. The first wp:anchor found is the picture from the
    // anchored frame, since the picture before it is wp:inline.
    zip_t* z = zip_open(outputPath().c_str(), ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat(z, "word/document.xml", 0, &st);
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen(z, "word/document.xml", 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    zip_close(z);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(bytes.c_str()));
    const pugi::xml_node anchor =
        xml.find_node([](pugi::xml_node n) { return std::string_view(n.name()) == "wp:anchor"; });
    ASSERT_TRUE(anchor);
    EXPECT_STREQ(anchor.child("wp:positionH").child_value("wp:posOffset"), "72000");
    EXPECT_STREQ(anchor.child("wp:positionH").attribute("relativeFrom").value(), "column");
    EXPECT_TRUE(anchor.child("wp:wrapSquare"));
    EXPECT_STREQ(anchor.attribute("distL").value(), "114300");
    // The Word 2010 frame is written back without its VML fallback.
    EXPECT_EQ(bytes.find("mc:AlternateContent"), std::string::npos);
}

TEST_F(Pictures, PngFillsAFrameAndFramesOutOfRangeFail)
{
    start(framesDocument());
    bool failed = false;
    std::string message;
    // Index 4 lies past the three frames, so the call fails, sets failed and changes nothing, and
    // the next call still fills frame 1.
    EXPECT_FALSE(WordReplaceShapeWithPicture(doc, 4, picture("a.png", kPng), failed, message));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(place(picture("a.png", kPng)));
    // Only the first frame took a picture; the Word 2010 frame is still a shape and the floating
    // picture still shows its old media.
    EXPECT_EQ(finish(),
              "P:<IMG word/media/image1.png 900000*600000>\n"
              "P:Один\nP:<IMG word/media/image2.png 1800000*1200000>\n"
              "P:Два\nP:<SHAPE>\nP:Три\nP:<IMG word/media/image1.png 900000*600000>\n");
}

TEST_F(Pictures, AMissingOrUnknownFileLeavesTheFrame)
{
    start(framesDocument());
    std::string message;
    // A missing file and a file whose bytes are no picture both fail with a message and leave all
    // three frames.
    EXPECT_FALSE(place(path("absent.png"), &message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(place(picture("text.png", "not a picture"), &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(finish(), "P:<IMG word/media/image1.png 900000*600000>\nP:Один\nP:<SHAPE>\nP:Два\nP:<SHAPE>\nP:Три\nP:<IMG word/media/image1.png 900000*600000>\n");
}

// The bytes with `count` of them at `at` replaced by `with`.
std::string changed(std::string bytes, std::size_t at, std::size_t count, const std::string& with)
{
    return bytes.replace(at, count, with);
}

TEST_F(Pictures, APictureThatCannotBeDecodedIsRefusedAndItsFrameStays)
{
    // jpegFrame and jpegScan locate the bytes that the JPEG cases below cut or overwrite; both
    // must be found, or those cases would damage the wrong place.
    const std::size_t jpegFrame = kJpeg.find("\xff\xc0");
    const std::size_t jpegScan = kJpeg.find("\xff\xda");
    ASSERT_NE(jpegFrame, std::string::npos);
    ASSERT_NE(jpegScan, std::string::npos);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"a PNG signature followed by garbage", std::string("\x89PNG\r\n\x1A\n", 8) + "garbage, not a single chunk"},
        {"a PNG with a byte of its image data changed", changed(kPng, 75, 1, "\x01")},
        {"a PNG cut off in its image data", kPng.substr(0, 70)},
        {"a PNG without its header chunk", kPng.substr(0, 8) + kPng.substr(33)},
        {"\"BM\" and 20 bytes", "BM" + std::string(20, '\0')},
        {"a BMP shorter than its header says", kBmp.substr(0, 80)},
        {"a BMP with an unknown header size", changed(kBmp, 14, 1, "\x29")},
        {"a BMP of two planes", changed(kBmp, 26, 1, "\x02")},
        {"a BMP of 7 bits a pixel", changed(kBmp, 28, 1, "\x07")},
        {"a JPEG signature followed by garbage", "\xFF\xD8\xFF" + std::string("garbage, not a single segment")},
        {"a JPEG cut off before its scan", kJpeg.substr(0, jpegScan)},
        {"a JPEG whose frame has no lines", changed(kJpeg, jpegFrame + 5, 2, std::string(2, '\0'))},
        {"a JPEG segment running past the end", changed(kJpeg, jpegFrame + 2, 2, "\x7F\xFF")},
        {"a GIF header and nothing else", kGif.substr(0, 13)},
        {"a GIF whose image is cut off before its data", kGif.substr(0, 38)},
        {"a GIF image of no width", changed(kGif, 32, 2, std::string(2, '\0'))},
    };
    start(framesDocument());
    // Each damaged file must give the same message naming its path, and the frames must stay as
    // they were.
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        std::string message;
        EXPECT_FALSE(place(picture("damaged", bytes), &message));
        EXPECT_EQ(utf8(message), "Файл «" + path("damaged") + "» не является рисунком JPEG, PNG, BMP или GIF или поврежден.");
    }
    EXPECT_EQ(finish(), "P:<IMG word/media/image1.png 900000*600000>\nP:Один\nP:<SHAPE>\nP:Два\nP:<SHAPE>\nP:Три\n"
                        "P:<IMG word/media/image1.png 900000*600000>\n");
}

TEST_F(Pictures, FlawsThatDecodersPassOverDoNotStopAPicture)
{
    std::string topDown = kBmp;
    topDown.replace(22, 4, "\xFD\xFF\xFF\xFF");   // height -3: rows from the top
    const std::string accepted[] = {
        kPng.substr(0, kPng.size() - 12),                     // no IEND chunk after the image data
        kJpeg.substr(0, 20) + std::string(2, '\0') + kJpeg.substr(20),   // bytes between two segments
        topDown,
        kGif.substr(0, kGif.size() - 1) + "xyz",              // something else in place of the trailer
    };
    start(framesDocument());
    for (const std::string& bytes : accepted) EXPECT_TRUE(place(picture("a", bytes)));
}

TEST_F(Pictures, ADeletedFrameLetsTheNextPictureFillTheFrameAfterIt)
{
    start(framesDocument());
    bool failed = false;
    std::string message;
    // Deleting shape 1 removes the anchored frame and leaves its paragraph empty, so frame 1
    // becomes the Word 2010 frame.
    EXPECT_TRUE(WordDeleteShape(doc, 1, failed, message));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(place(picture("a.png", kPng)));   // into the second frame
    EXPECT_EQ(finish(), "P:<IMG word/media/image1.png 900000*600000>\nP:Один\nP:\n"
                        "P:Два\nP:<IMG word/media/image2.png 1800000*1200000>\nP:Три\nP:<IMG word/media/image1.png 900000*600000>\n");
}

TEST_F(Pictures, ShapesAreDeletedByTheirNumberAndAMissingOneFails)
{
    start(framesDocument());
    EXPECT_TRUE(place(picture("a.png", kPng)));
    bool failed = false;
    std::string message;
    // the frames left come first, then the picture placed: shape 3 is that picture
    EXPECT_TRUE(WordDeleteShape(doc, 3, failed, message));
    EXPECT_TRUE(WordDeleteShape(doc, 2, failed, message));
    EXPECT_TRUE(WordDeleteShape(doc, 1, failed, message));
    // After the three deletions no shape is left. Index 1, zero and a negative index each fail
    // with a message naming that index, and a null document fails as well.
    for (int index : {1, 0, -1}) {
        EXPECT_FALSE(WordDeleteShape(doc, index, failed, message));
        EXPECT_TRUE(failed);
        EXPECT_EQ(utf8(message), "В документе нет фигуры " + std::to_string(index) + ".");
    }
    EXPECT_FALSE(WordDeleteShape(nullptr, 1, failed, message));
    // Each deleted shape leaves an empty paragraph, while the inline picture, never a shape,
    // stays.
    EXPECT_EQ(finish(), "P:<IMG word/media/image1.png 900000*600000>\nP:Один\nP:\nP:Два\nP:\nP:Три\nP:\n");
}

TEST_F(Pictures, CopiedBlocksGetFreshDrawingIds)
{
    DocxParts parts = framesDocument();
    // The body is one table holding frame id 1, then the marker paragraph. Copying the table there
    // makes a second frame whose drawing id must differ, since the lint reports a repeated drawing
    // id.
    parts.body = "<w:tbl><w:tr><w:tc>" + anchoredFrame(1, "0") + "</w:tc></w:tr></w:tbl>" + para("&lt;&lt;NEXT&gt;&gt;");
    start(parts);
    std::string message;
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXT>>", 1, message));
    EXPECT_TRUE(place(picture("a.png", kPng)));
    EXPECT_TRUE(place(picture("b.png", kPng)));
    // The first place fills the original table and the second fills the copy; image1 is taken by
    // the kept media part.
    EXPECT_EQ(finish(), "T\n R\n  C\n   P:<IMG word/media/image2.png 1800000*1200000>\nP:\n"
                        "T\n R\n  C\n   P:<IMG word/media/image3.png 1800000*1200000>\nP:\n");
}

// A frame in the older VML form, as Word keeps it in compatibility mode.
std::string vmlFrame(const std::string& style, const std::string& inside = "")
{
    // The shapetype and o:allowoverlap are fixed, while the style and the content of v:rect come
    // from the caller.
    return R"(<w:p><w:r><w:pict><v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202"/>)"
           R"(<v:rect id="_x0000_s1026" style=")" + style + R"(" o:allowoverlap="f">)" + inside +
           "</v:rect></w:pict></w:r></w:p>";
}

TEST_F(Pictures, VmlShapesAreFramesInDocumentOrderWithTheDrawingOnes)
{
    DocxParts parts = framesDocument();
    // There are five shapes in body order: anchored, an absolute VML rectangle, an inline VML
    // shape, a centred absolute VML rectangle and anchored again. The inline one is no frame, so
    // four places fill the other four.
    parts.body = anchoredFrame(1, "0") + para("а") +
                 vmlFrame("position:absolute;margin-left:36pt;margin-top:-2cm;width:141.7pt;height:94.5pt;z-index:-3;"
                          "mso-position-horizontal-relative:page;mso-position-vertical-relative:margin",
                          R"(<w10:wrap type="square" side="left"/><w10:anchorlock/>)") +
                 para("б") + vmlFrame("width:20pt;height:10pt") +  // in line with the text: no shape
                 vmlFrame("position:absolute;width:1in;height:2.5mm;mso-position-horizontal:center") +
                 anchoredFrame(2, "0");
    start(parts);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(place(picture("a.png", kPng))) << i;
    // VML sizes convert at 12700 EMU to the point, 914400 to the inch and 36000 to the millimetre.
    // So 141.7pt gives 1799590, 94.5pt gives 1200150, 1in gives 914400 and 2.5mm gives 90000.
    EXPECT_EQ(finish(), "P:<IMG word/media/image2.png 1800000*1200000>\nP:а\n"
                        "P:<IMG word/media/image3.png 1799590*1200150>\nP:б\nP:<VML>\n"
                        "P:<IMG word/media/image4.png 914400*90000>\nP:<IMG word/media/image5.png 1800000*1200000>\n");
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(packagePart(outputPath(), "word/document.xml").c_str()));
    const pugi::xpath_node_set anchors = xml.select_nodes("//wp:anchor");
    ASSERT_EQ(anchors.size(), 4u);
    // The second anchor comes from the first VML rectangle. Its margin-left of 36pt becomes 36 ×
    // 12700 = 457200 relative to the page, and margin-top -2cm becomes -2 × 360000 = -720000
    // relative to the margin. z-index -3 puts it behind the text with relativeHeight 3,
    // w10:anchorlock locks it, and o:allowoverlap="f" forbids overlap.
    const pugi::xml_node fromVml = anchors[1].node();
    EXPECT_STREQ(fromVml.child("wp:positionH").attribute("relativeFrom").value(), "page");
    EXPECT_STREQ(fromVml.child("wp:positionH").child_value("wp:posOffset"), "457200");
    EXPECT_STREQ(fromVml.child("wp:positionV").attribute("relativeFrom").value(), "margin");
    EXPECT_STREQ(fromVml.child("wp:positionV").child_value("wp:posOffset"), "-720000");
    EXPECT_STREQ(fromVml.child("wp:wrapSquare").attribute("wrapText").value(), "left");
    EXPECT_STREQ(fromVml.attribute("behindDoc").value(), "1");
    EXPECT_STREQ(fromVml.attribute("relativeHeight").value(), "3");
    EXPECT_STREQ(fromVml.attribute("locked").value(), "1");
    EXPECT_STREQ(fromVml.attribute("allowOverlap").value(), "0");
    // With no horizontal relative setting, the centred rectangle is placed relative to the column;
    // with no w10:wrap, it does not wrap.
    const pugi::xml_node centred = anchors[2].node();
    EXPECT_STREQ(centred.child("wp:positionH").child_value("wp:align"), "center");
    EXPECT_STREQ(centred.child("wp:positionH").attribute("relativeFrom").value(), "column");
    EXPECT_TRUE(centred.child("wp:wrapNone"));
}

// A paragraph holding a frame and a placeholder: the frame, then the text.
std::string frameThenText(int id, const std::string& text)
{
    // Drops the frame paragraph's closing </w:p> and appends a run with the text, so the frame and
    // the placeholder share one paragraph.
    const std::string frame = anchoredFrame(id, "0");
    return frame.substr(0, frame.size() - std::string("</w:p>").size()) + "<w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The frames are counted once, when a picture is first placed; the edits
// that follow (a replaced text, a pasted block) keep the count of the
// paragraphs they touch.
TEST_F(Pictures, FramesStayFramesThroughEditsAfterTheyWereCounted)
{
    DocxParts parts = framesDocument();
    parts.body = anchoredFrame(1, "0") + frameThenText(2, "&lt;&lt;B&gt;&gt;") + "<w:tbl><w:tr><w:tc>" +
                 anchoredFrame(3, "0") + "</w:tc></w:tr></w:tbl>" + para("&lt;&lt;NEXT&gt;&gt;");
    start(parts);
    EXPECT_TRUE(place(picture("a.png", kPng)));   // counts the frames, fills the first
    replace("<<B>>", "Б"_cp, 1);                    // edits the paragraph of the second
    std::string message;
    EXPECT_TRUE(WordCopyTableToMarker(doc, 1, "<<NEXT>>", 1, message));   // a block with the third
    for (const char* name : {"b.png", "c.png", "d.png"}) EXPECT_TRUE(place(picture(name, kPng))) << name;
    // The second frame survives the text replacement in its paragraph, and the copied table's
    // frame is filled after the original's, giving four pictures, image2 to image5.
    EXPECT_EQ(finish(), "P:<IMG word/media/image2.png 1800000*1200000>\n"
                        "P:<IMG word/media/image3.png 1800000*1200000>Б\n"
                        "T\n R\n  C\n   P:<IMG word/media/image4.png 1800000*1200000>\nP:\n"
                        "T\n R\n  C\n   P:<IMG word/media/image5.png 1800000*1200000>\nP:\n");
}

// A template in Word's compatibility mode: its main part declares only the
// namespaces of its text and of the VML frames it holds.
std::string compatibilityModeTemplate(const std::string& body)
{
    // The body passed to docxFiles is discarded: only word/document.xml is rewritten, with the w,
    // v, o and w10 namespaces and the given body before an empty w:sectPr, and every other part
    // stays.
    ZipFiles files = docxFiles(DocxParts{para("x"), {}, {}, {}});
    for (auto& [name, bytes] : files) {
        if (name != "word/document.xml") continue;
        bytes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                R"( xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office")"
                R"( xmlns:w10="urn:schemas-microsoft-com:office:word"><w:body>)" +
                body + "<w:sectPr/></w:body></w:document>";
    }
    return makeZip(files);
}

// A picture in place of a VML frame declares the namespaces it brings (the
// lint of finish() checks every prefix), stands where the frame stood
// vertically and stays in its table cell unless the frame was let out.
TEST_F(Pictures, APictureInAVmlFrameKeepsItsVerticalAnchorAndCellLayoutAndDeclaresItsNamespaces)
{
    // Each case gives extra VML style and o:allowincell, together with the vertical anchor,
    // alignment or offset and layoutInCell expected of the picture.
    const struct {
        const char* style;   // beyond position and size
        const char* cell;    // the o:allowincell attribute, if any
        const char* relativeFrom;
        const char* align;   // or the offset in EMU
        const char* offset;
        const char* layoutInCell;
    } cases[] = {
        {"mso-position-vertical:bottom;mso-position-vertical-relative:line", R"( o:allowincell="f")", "line", "bottom",
         "", "0"},
        {"top:5pt;mso-position-vertical-relative:top-margin-area", "", "topMargin", "", "63500", "1"},
        {"margin-top:2pt;top:5pt;mso-position-vertical-relative:bottom-margin-area", R"( o:allowincell="t")",
         "bottomMargin", "", "25400", "1"},
        {"mso-position-vertical:center;mso-position-vertical-relative:text", "", "paragraph", "center", "", "1"},
        {"margin-top:-1cm", R"( o:allowincell="f")", "paragraph", "", "-360000", "0"},
    };
    // top:5pt gives 5 × 12700 = 63500, but margin-top:2pt wins when both are given, giving 25400;
    // -1cm gives -360000. A vertical-relative of text maps to paragraph and top-margin-area maps
    // to topMargin. o:allowincell="f" gives layoutInCell 0, while "t" or no attribute gives 1.
    std::string body;
    for (const auto& c : cases) {
        // Each frame sits in its own table, followed by an empty paragraph, because two tables in
        // a row are a fault the lint reports.
        body += std::string(R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:pict><v:rect style="position:absolute;width:20pt;)"
                            R"(height:10pt;)") + c.style + "\"" + c.cell + "/></w:pict></w:r></w:p></w:tc></w:tr></w:tbl>" +
                para("");
    }
    startWithPackage(compatibilityModeTemplate(body));
    for (const auto& c : cases) EXPECT_TRUE(place(picture("a.png", kPng))) << c.style;
    finish();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(packagePart(outputPath(), "word/document.xml").c_str()));
    const pugi::xpath_node_set anchors = xml.select_nodes("//wp:anchor");
    ASSERT_EQ(anchors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const pugi::xml_node anchor = anchors[i].node();
        const pugi::xml_node vertical = anchor.child("wp:positionV");
        EXPECT_STREQ(vertical.attribute("relativeFrom").value(), c.relativeFrom) << c.style;
        EXPECT_STREQ(vertical.child_value("wp:align"), c.align) << c.style;
        EXPECT_STREQ(vertical.child_value("wp:posOffset"), c.offset) << c.style;
        EXPECT_STREQ(anchor.attribute("layoutInCell").value(), c.layoutInCell) << c.style;
        // height:10pt in every case gives 10 × 12700 = 127000 EMU.
        EXPECT_STREQ(anchor.child("wp:extent").attribute("cy").value(), "127000") << c.style;
    }
}

} // namespace
