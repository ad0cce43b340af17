/*
 * Recognises the floating shapes in a paragraph's run content and reads the VML inline styles that
 * describe them. drawingOf and holderOf walk from a run element to a DrawingML drawing and its
 * anchor or inline; vmlShapeOf finds the shape inside a w:pict. floatingShape combines them: an
 * anchor holder, or a VML shape styled position:absolute. vmlStyleValue and vmlLengthToEmu read
 * the style's properties and turn lengths into EMU.
 */
#include "docx/word_shapes.h"

#include "docx/xml_tree.h"

#include <charconv>
#include <cmath>

namespace docs {
namespace {

// VML elements that are shapes of their own (not definitions like v:shapetype).
bool vmlShape(pugi::xml_node node)
{
    // A v:group counts as a single shape. Its inner shapes are never looked at separately, since
    // only a w:pict's direct children are checked.
    static const char* const names[] = {"v:rect", "v:roundrect", "v:oval", "v:shape", "v:image", "v:group"};
    for (const char* name : names) {
        if (named(node, name)) return true;
    }
    return false;
}

// Only spaces and tabs are stripped.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

} // namespace

pugi::xml_node drawingOf(pugi::xml_node runContent)
{
    if (named(runContent, "w:drawing")) return runContent;
    if (named(runContent, "mc:AlternateContent")) {
        // The first mc:Choice holding a w:drawing wins. mc:Fallback is never consulted.
        for (pugi::xml_node choice : runContent.children("mc:Choice")) {
            if (pugi::xml_node drawing = choice.child("w:drawing")) return drawing;
        }
    }
    return {};
}

pugi::xml_node holderOf(pugi::xml_node drawing)
{
    for (pugi::xml_node child = drawing.first_child(); child; child = child.next_sibling()) {
        // The first element child is returned, whatever its name. Text and comment nodes before it
        // are skipped.
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

unsigned drawingId(pugi::xml_node runContent)
{
    // Empty nodes pass through each call, so a run element without a drawing or docPr gives 0.
    return childByLocalName(holderOf(drawingOf(runContent)), "docPr").attribute("id").as_uint();
}

pugi::xml_node vmlShapeOf(pugi::xml_node pict)
{
    for (pugi::xml_node child = pict.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && vmlShape(child)) return child;
    }
    return {};
}

bool floatingShape(pugi::xml_node runContent)
{
    if (named(runContent, "w:pict")) {
        const pugi::xml_node shape = vmlShapeOf(runContent);
        return shape && vmlStyleValue(shape.attribute("style").value(), "position") == "absolute";
    }
    const pugi::xml_node drawing = drawingOf(runContent);
    return drawing && std::string_view(localName(holderOf(drawing))) == "anchor";
}

std::string vmlStyleValue(std::string_view style, std::string_view property)
{
    std::size_t start = 0;
    // Items are split on ';' and the first one whose trimmed name matches exactly is used. Letting
    // start reach size() also examines the empty item after a trailing ';'. For example,
    // "position:absolute;width:40pt" with "width" gives "40pt".
    while (start <= style.size()) {
        std::size_t end = style.find(';', start);
        if (end == std::string_view::npos) end = style.size();
        const std::string_view item = style.substr(start, end - start);
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos && trimmed(item.substr(0, colon)) == property) {
            return std::string(trimmed(item.substr(colon + 1)));
        }
        start = end + 1;
    }
    return {};
}

bool vmlLengthToEmu(std::string_view length, long long& emu)
{
    length = trimmed(length);
    double value = 0;
    // The unit must follow the number directly: "1.5in" gives 1.5 × 914400 = 1371600, but "40 pt"
    // fails because its unit reads as " pt".
    const auto [rest, error] = std::from_chars(length.data(), length.data() + length.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    const std::string_view unit(rest, static_cast<std::size_t>(length.data() + length.size() - rest));
    double perUnit = 0;
    if (unit == "pt") {
        perUnit = 12700;
    } else if (unit == "in") {
        perUnit = 914400;
    } else if (unit == "cm") {
        perUnit = 360000;
    } else if (unit == "mm") {
        perUnit = 36000;
    } else if (unit == "pc") {
        perUnit = 152400;
    } else if (unit == "px" || unit.empty()) {
        perUnit = 9525;
    } else if (unit == "emu") {
        perUnit = 1;
    } else {
        return false;
    }
    const double result = std::round(value * perUnit);
    // The bound keeps the rounded value well within long long before the cast.
    if (std::fabs(result) > 2e15) return false;
    emu = static_cast<long long>(result);
    return true;
}

} // namespace docs
