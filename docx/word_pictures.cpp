#include "docx/word_pictures.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "docx/xml_clone.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace docs {
namespace {

constexpr const char* kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kRelationshipNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

bool startsWith(const std::string& bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

// The w:drawing of a frame node (itself, or the one in mc:AlternateContent).
pugi::xml_node drawingOf(pugi::xml_node frame)
{
    if (std::strcmp(frame.name(), "w:drawing") == 0) return frame;
    for (pugi::xml_node choice : frame.children("mc:Choice")) {
        if (pugi::xml_node drawing = choice.child("w:drawing")) return drawing;
    }
    return {};
}

// wp:anchor or wp:inline.
pugi::xml_node holderOf(pugi::xml_node drawing)
{
    for (pugi::xml_node child = drawing.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

pugi::xml_node childByLocalName(pugi::xml_node node, const char* name)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(localName(child), name) == 0) return child;
    }
    return {};
}

unsigned drawingId(pugi::xml_node frame)
{
    return childByLocalName(holderOf(drawingOf(frame)), "docPr").attribute("id").as_uint();
}

struct Frame {
    pugi::xml_node node;
    std::size_t paragraph;
};

std::vector<Frame> shapes(WordDocument& document)
{
    std::vector<Frame> frames;
    std::vector<std::pair<std::size_t, Frame>> placed;
    const std::vector<unsigned>& order = document.placedPictures();
    for (const auto& [node, paragraph] : document.story().drawings()) {
        // As in Word's Shapes collection, pictures in line with the text are no shapes.
        if (std::strcmp(localName(holderOf(drawingOf(node))), "anchor") != 0) continue;
        const auto at = std::find(order.begin(), order.end(), drawingId(node));
        if (at == order.end()) {
            frames.push_back({node, paragraph});
        } else {
            placed.emplace_back(static_cast<std::size_t>(at - order.begin()), Frame{node, paragraph});
        }
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : placed) frames.push_back(entry.second);
    return frames;
}

std::string prefixOf(pugi::xml_node node)
{
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return colon ? std::string(name, colon + 1) : std::string();
}

void buildGraphic(pugi::xml_node holder, pugi::xml_node docPr, const std::string& relationshipId,
                  const std::string& fileName, const char* cx, const char* cy)
{
    const std::string wp = prefixOf(holder);
    pugi::xml_node locks = holder.insert_child_after((wp + "cNvGraphicFramePr").c_str(), docPr)
                               .append_child("a:graphicFrameLocks");
    locks.append_attribute("xmlns:a") = kDrawingNamespace;
    locks.append_attribute("noChangeAspect") = "1";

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

} // namespace

std::optional<ImageFormat> imageFormat(const std::string& bytes)
{
    if (startsWith(bytes, "\xFF\xD8\xFF")) return ImageFormat{"jpeg", "image/jpeg"};
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return ImageFormat{"png", "image/png"};
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return ImageFormat{"gif", "image/gif"};
    if (startsWith(bytes, "BM") && bytes.size() > 14) return ImageFormat{"bmp", "image/bmp"};
    return std::nullopt;
}

void replaceShapeWithPicture(WordDocument& document, int shapeIndex, const std::string& fileName)
{
    const std::vector<Frame> frames = shapes(document);
    if (shapeIndex < 1 || static_cast<std::size_t>(shapeIndex) > frames.size()) {
        throw DocumentError(cp("В документе нет фигуры ") + std::to_string(shapeIndex) + ".");
    }
    const Frame frame = frames[static_cast<std::size_t>(shapeIndex) - 1];
    const std::string bytes = readFileBytes(fileName);
    const std::optional<ImageFormat> format = imageFormat(bytes);
    if (!format) {
        throw DocumentError(cp("Файл ") + quoted(fileName) + cp(" не является рисунком JPEG, PNG, BMP или GIF."));
    }
    const pugi::xml_node oldHolder = holderOf(drawingOf(frame.node));
    if (!oldHolder) throw DocumentError(cp("Фигура ") + std::to_string(shapeIndex) + cp(" повреждена."));

    const std::string relationshipId = document.addMedia(bytes, format->extension, format->contentType);
    const unsigned id = document.newDrawingId();

    pugi::xml_node drawing = frame.node.parent().insert_child_before("w:drawing", frame.node);
    pugi::xml_node holder = drawing.append_copy(oldHolder);
    holder.remove_attribute("wp14:anchorId");
    holder.remove_attribute("wp14:editId");
    const pugi::xml_node extent = childByLocalName(holder, "extent");
    const std::string cx = extent.attribute("cx").value();
    const std::string cy = extent.attribute("cy").value();
    for (const char* name : {"cNvGraphicFramePr", "graphic"}) {
        if (pugi::xml_node old = childByLocalName(holder, name)) holder.remove_child(old);
    }
    pugi::xml_node oldDocPr = childByLocalName(holder, "docPr");
    const std::string docPrName = prefixOf(holder) + "docPr";
    pugi::xml_node docPr = oldDocPr ? holder.insert_child_before(docPrName.c_str(), oldDocPr)
                                    : holder.append_child(docPrName.c_str());
    if (oldDocPr) holder.remove_child(oldDocPr);
    docPr.append_attribute("id") = id;
    docPr.append_attribute("name") = ("Picture " + std::to_string(id)).c_str();
    buildGraphic(holder, docPr, relationshipId, "image." + std::string(format->extension),
                 cx.empty() ? "0" : cx.c_str(), cy.empty() ? "0" : cy.c_str());

    frame.node.parent().remove_child(frame.node);
    document.placedPictures().push_back(id);
    document.story().paragraphChanged(frame.paragraph);
    document.setModified();
}

} // namespace docs
