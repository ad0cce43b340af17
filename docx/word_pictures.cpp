/*
 * Puts a picture file in place of a floating frame of the main story, or deletes a frame. The
 * frame's DrawingML holder (wp:anchor or wp:inline) is copied into a new w:drawing, or for a VML
 * frame an anchor is built from the shape's style. The holder's graphic and docPr are then
 * replaced by ones for the picture, which embeds a media part added to the package. The new
 * drawing is inserted before the frame, which is removed last, and the story is then told where
 * the picture went.
 */
#include "docx/word_pictures.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "docx/picture_format.h"
#include "docx/word_shapes.h"
#include "docx/xml_tree.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace docs {
namespace {

constexpr const char* kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kWordprocessingDrawingNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";

// The distance Word keeps between a floating shape and the text on its sides, 9 pt.
constexpr long long kSideDistance = 114300;

// Gives the holder the DrawingML children that follow its docPr: a cNvGraphicFramePr, then an
// a:graphic whose blip embeds `relationshipId`, stretched over the extent `cx` by `cy` in EMU. The
// caller has already removed the holder's old children of these names.
void buildGraphic(pugi::xml_node holder, pugi::xml_node docPr, const std::string& relationshipId,
                  const std::string& fileName, const char* cx, const char* cy)
{
    // cNvGraphicFramePr is a child of the holder, so it takes the holder's own prefix, whatever
    // the part binds to that namespace.
    const std::string wp(prefixOf(holder));
    pugi::xml_node locks = holder.insert_child_after((wp + "cNvGraphicFramePr").c_str(), docPr)
                               .append_child("a:graphicFrameLocks");
    // Each new subtree declares its own prefixes, so it does not depend on which prefixes the part
    // already binds.
    locks.append_attribute("xmlns:a") = kDrawingNamespace;
    locks.append_attribute("noChangeAspect") = "1";

    // docPr's next sibling is now the cNvGraphicFramePr just inserted, so the order comes out
    // docPr, cNvGraphicFramePr, a:graphic.
    pugi::xml_node graphic = holder.insert_child_after("a:graphic", docPr.next_sibling());
    graphic.append_attribute("xmlns:a") = kDrawingNamespace;
    pugi::xml_node data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = kPictureNamespace;
    pugi::xml_node pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = kPictureNamespace;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = "0";
    cNvPr.append_attribute("name") = fileName.c_str();
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    pugi::xml_node blip = fill.append_child("a:blip");
    blip.append_attribute("xmlns:r") = kRelationshipNamespace;
    blip.append_attribute("r:embed") = relationshipId.c_str();
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = "0";
    off.append_attribute("y") = "0";
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx;
    ext.append_attribute("cy") = cy;
    pugi::xml_node geometry = sp.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
}

// A VML length of the style in EMU, or `fallback` when absent or unreadable.
long long styleLength(std::string_view style, std::string_view property, long long fallback)
{
    long long emu = 0;
    // For example, "width:40pt" gives 40 × 12700 = 508000; a missing width or one in an unknown
    // unit gives `fallback`.
    return vmlLengthToEmu(vmlStyleValue(style, property), emu) ? emu : fallback;
}

// The DrawingML name of a VML position reference, or `fallback`.
std::string relativeFrom(const std::string& vml, bool horizontal)
{
    static const std::pair<const char*, const char*> shared[] = {
        {"margin", "margin"}, {"page", "page"}, {"inner-margin-area", "insideMargin"},
        {"outer-margin-area", "outsideMargin"}};
    for (const auto& [from, to] : shared) {
        if (vml == from) return to;
    }
    // Any other value, including none, falls back to "column" horizontally and "paragraph"
    // vertically.
    if (horizontal) {
        if (vml == "char") return "character";
        if (vml == "left-margin-area") return "leftMargin";
        if (vml == "right-margin-area") return "rightMargin";
        return "column";
    }
    if (vml == "line") return "line";
    if (vml == "top-margin-area") return "topMargin";
    if (vml == "bottom-margin-area") return "bottomMargin";
    return "paragraph";
}

// One axis of the anchor: an alignment, or an offset from the reference.
void position(pugi::xml_node anchor, const char* element, std::string_view style, bool horizontal)
{
    const std::string relative =
        vmlStyleValue(style, horizontal ? "mso-position-horizontal-relative" : "mso-position-vertical-relative");
    const std::string align = vmlStyleValue(style, horizontal ? "mso-position-horizontal" : "mso-position-vertical");
    // The wp: prefix is bound by the xmlns:wp that anchorForVml puts on the w:drawing.
    pugi::xml_node axis = anchor.append_child(element);
    axis.append_attribute("relativeFrom") = relativeFrom(relative, horizontal).c_str();
    static const char* const alignments[] = {"left", "center", "right", "top", "bottom", "inside", "outside"};
    for (const char* a : alignments) {
        if (align == a) {
            axis.append_child("wp:align").text().set(a);
            return;
        }
    }
    // An alignment takes precedence. Otherwise margin-left is used, then left, then 0. For
    // example, "margin-left:10pt;left:20pt" gives a posOffset of 127000.
    const long long offset = styleLength(style, horizontal ? "margin-left" : "margin-top",
                                         styleLength(style, horizontal ? "left" : "top", 0));
    axis.append_child("wp:posOffset").text().set(std::to_string(offset).c_str());
}

// A DrawingML anchor in place of a VML shape: its size, position, stacking
// and wrapping; returns the anchor.
pugi::xml_node anchorForVml(pugi::xml_node drawing, pugi::xml_node shape, int shapeIndex)
{
    // The anchor is built in a new w:drawing. Its children are appended in the schema's order:
    // simplePos, positionH, positionV, extent, effectExtent, then the wrap element. The caller
    // appends docPr and the graphic after them.
    const std::string_view style = shape.attribute("style").value();
    long long cx = 0;
    long long cy = 0;
    // A frame without a readable, non-negative width and height cannot be sized, so it counts as
    // damaged. The throw comes before anything is appended to `drawing`.
    if (!vmlLengthToEmu(vmlStyleValue(style, "width"), cx) || !vmlLengthToEmu(vmlStyleValue(style, "height"), cy) ||
        cx < 0 || cy < 0) {
        throw DocumentError(cp("Фигура ") + std::to_string(shapeIndex) + cp(" повреждена."));
    }
    long long z = 0;
    const std::string zIndex = vmlStyleValue(style, "z-index");
    // An unreadable or absent z-index leaves z at 0.
    std::from_chars(zIndex.data(), zIndex.data() + zIndex.size(), z);
    const pugi::xml_node wrap = shape.child("w10:wrap");
    drawing.append_attribute("xmlns:wp") = kWordprocessingDrawingNamespace;
    pugi::xml_node anchor = drawing.append_child("wp:anchor");
    const auto distance = [&](const char* name, const char* property, long long fallback) {
        anchor.append_attribute(name) = std::to_string(styleLength(style, property, fallback)).c_str();
    };
    distance("distT", "mso-wrap-distance-top", 0);
    distance("distB", "mso-wrap-distance-bottom", 0);
    distance("distL", "mso-wrap-distance-left", kSideDistance);
    distance("distR", "mso-wrap-distance-right", kSideDistance);
    anchor.append_attribute("simplePos") = "0";
    // The stacking order is the absolute z-index, capped at 32 bits, with the sign deciding
    // behindDoc. For example, z-index:-251658240 gives relativeHeight 251658240 and behindDoc 1.
    anchor.append_attribute("relativeHeight") = std::to_string(std::min<long long>(std::llabs(z), 0xFFFFFFFFLL)).c_str();
    anchor.append_attribute("behindDoc") = z < 0 ? "1" : "0";
    anchor.append_attribute("locked") = shape.child("w10:anchorlock") ? "1" : "0";
    // The VML flags are on unless explicitly "f".
    anchor.append_attribute("layoutInCell") = std::string_view(shape.attribute("o:allowincell").value()) == "f" ? "0" : "1";
    anchor.append_attribute("allowOverlap") = std::string_view(shape.attribute("o:allowoverlap").value()) == "f" ? "0" : "1";
    pugi::xml_node simplePos = anchor.append_child("wp:simplePos");
    simplePos.append_attribute("x") = "0";
    simplePos.append_attribute("y") = "0";
    position(anchor, "wp:positionH", style, true);
    position(anchor, "wp:positionV", style, false);
    pugi::xml_node extent = anchor.append_child("wp:extent");
    extent.append_attribute("cx") = std::to_string(cx).c_str();
    extent.append_attribute("cy") = std::to_string(cy).c_str();
    pugi::xml_node effect = anchor.append_child("wp:effectExtent");
    for (const char* side : {"l", "t", "r", "b"}) effect.append_attribute(side) = "0";
    // With no w10:wrap, the type is empty and falls through to wrapNone.
    const std::string_view type = wrap.attribute("type").value();
    // square, tight and through all become wrapSquare. A side other than left, right or largest
    // becomes bothSides.
    if (type == "square" || type == "tight" || type == "through") {
        const std::string_view side = wrap.attribute("side").value();
        const bool known = side == "left" || side == "right" || side == "largest";
        anchor.append_child("wp:wrapSquare").append_attribute("wrapText") =
            known ? std::string(side).c_str() : "bothSides";
    } else if (type == "topAndBottom") {
        anchor.append_child("wp:wrapTopAndBottom");
    } else {
        anchor.append_child("wp:wrapNone");
    }
    return anchor;
}

MainStory::Shape shapeAt(WordDocument& document, int shapeIndex)
{
    // Indexes below 1 are refused here, before the conversion to size_t could turn them into huge
    // values.
    const std::optional<MainStory::Shape> frame =
        shapeIndex < 1 ? std::nullopt : document.story().shape(static_cast<std::size_t>(shapeIndex));
    if (!frame) throw DocumentError(cp("В документе нет фигуры ") + std::to_string(shapeIndex) + ".");
    return *frame;
}

} // namespace

void replaceShapeWithPicture(WordDocument& document, int shapeIndex, const std::string& fileName)
{
    const std::optional<MainStory::Shape> frame = shapeAt(document, shapeIndex);
    // The file is read and checked before the tree is touched, so a bad picture leaves the
    // document as it was.
    const std::string bytes = readFileBytes(fileName, kMaxPictureSize);
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format) {
        throw DocumentError(cp("Файл ") + quoted(fileName) +
                            cp(" не является рисунком JPEG, PNG, BMP или GIF или поврежден."));
    }
    const pugi::xml_node oldHolder = holderOf(drawingOf(frame->node));
    // Only a w:pict is searched for a VML shape. A DrawingML frame is found through its drawing's
    // holder instead.
    const pugi::xml_node vml = named(frame->node, "w:pict") ? vmlShapeOf(frame->node) : pugi::xml_node();
    if (!oldHolder && !vml) throw DocumentError(cp("Фигура ") + std::to_string(shapeIndex) + cp(" повреждена."));

    // The new drawing goes just before the frame, in the same parent, so it takes the frame's
    // place in the run.
    pugi::xml_node drawing = frame->node.parent().insert_child_before("w:drawing", frame->node);
    pugi::xml_node holder;
    try {
        holder = vml ? anchorForVml(drawing, vml, shapeIndex) : drawing.append_copy(oldHolder);
    } catch (...) {
        drawing.parent().remove_child(drawing);
        throw;
    }
    // The media part is added only after the holder exists, so a damaged frame leaves no unused
    // media or relationship behind.
    const std::string relationshipId = document.addMedia(bytes, format->extension, format->contentType);
    const unsigned id = document.newDrawingId();
    // The holder may be a copy of the frame's own. Its wp14 ids are dropped, so the picture
    // carries none of the frame's.
    holder.remove_attribute("wp14:anchorId");
    holder.remove_attribute("wp14:editId");
    // The frame's extent, as whole non-negative EMU, is the picture's.
    std::string size[2];
    pugi::xml_node extent = childByLocalName(holder, "extent");
    for (int i = 0; i < 2; ++i) {
        const char* axis = i == 0 ? "cx" : "cy";
        long long value = 0;
        const std::string_view given = extent.attribute(axis).value();
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), value);
        if (error != std::errc() || end != given.data() + given.size() || value < 0) value = 0;
        size[i] = std::to_string(value);
        if (extent) {
            pugi::xml_attribute a = extent.attribute(axis);
            (a ? a : extent.append_attribute(axis)) = size[i].c_str();
        }
    }
    // Every old cNvGraphicFramePr and graphic goes, so those built below are the holder's only
    // ones.
    for (const char* name : {"cNvGraphicFramePr", "graphic"}) {
        while (pugi::xml_node old = childByLocalName(holder, name)) holder.remove_child(old);
    }
    // One docPr, where the frame had its first.
    const pugi::xml_node oldDocPr = childByLocalName(holder, "docPr");
    const std::string docPrName = std::string(prefixOf(holder)) + "docPr";
    // The new docPr takes the place of the first old one. A VML anchor has none, so there it is
    // appended after the wrap element.
    pugi::xml_node docPr = oldDocPr ? holder.insert_child_before(docPrName.c_str(), oldDocPr)
                                    : holder.append_child(docPrName.c_str());
    // The other docPr elements are gathered first and removed afterwards, because removing them
    // while walking the siblings would break the walk.
    std::vector<pugi::xml_node> oldDocPrs;
    for (pugi::xml_node child = holder.first_child(); child; child = child.next_sibling()) {
        if (child != docPr && child.type() == pugi::node_element && std::string_view(localName(child)) == "docPr") {
            oldDocPrs.push_back(child);
        }
    }
    for (pugi::xml_node old : oldDocPrs) holder.remove_child(old);
    // A new element is used, so the old docPr's other attributes, such as a description, are not
    // carried over.
    docPr.append_attribute("id") = id;
    docPr.append_attribute("name") = ("Picture " + std::to_string(id)).c_str();
    buildGraphic(holder, docPr, relationshipId, "image." + std::string(format->extension), size[0].c_str(),
                 size[1].c_str());

    // The frame is removed only at the end, since the code above reads it and inserts relative to
    // it.
    frame->node.parent().remove_child(frame->node);
    document.story().shapePlaced(id, frame->paragraph);
    document.setModified();
}

void deleteShape(WordDocument& document, int shapeIndex)
{
    // The paragraph is recorded before the node is removed, then passed to the story so it can
    // account for the changed paragraph.
    const MainStory::Shape shape = shapeAt(document, shapeIndex);
    shape.node.parent().remove_child(shape.node);
    document.story().paragraphChanged(shape.paragraph);
    document.setModified();
}

} // namespace docs
