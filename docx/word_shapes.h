#pragma once
// Floating shapes as Word's Shapes collection knows them, in the run content
// of a paragraph: a DrawingML drawing anchored to the page (w:drawing with
// wp:anchor, or the mc:AlternateContent whose choice holds one) or a VML
// shape positioned absolutely (w:pict holding v:rect, v:shape and the like,
// as Word writes them in documents kept in an older compatibility mode).

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace docs {

// Whether the run-content element is a floating shape.
bool floatingShape(pugi::xml_node runContent);

// The w:drawing of a DrawingML shape (itself, or the one in mc:AlternateContent).
pugi::xml_node drawingOf(pugi::xml_node runContent);

// wp:anchor or wp:inline of a w:drawing.
pugi::xml_node holderOf(pugi::xml_node drawing);

// The id of a DrawingML shape's wp:docPr (0 when it has none).
unsigned drawingId(pugi::xml_node runContent);

// The VML shape element of a w:pict, or an empty node.
pugi::xml_node vmlShapeOf(pugi::xml_node pict);

// The value of `property` in a VML style ("position:absolute;width:40pt"),
// without surrounding blanks; empty when absent.
std::string vmlStyleValue(std::string_view style, std::string_view property);

// A VML length ("40pt", "1.5in", "2cm", "10mm", "96px", "12700emu", or a bare
// number in pixels) in EMU; false when it cannot be read.
bool vmlLengthToEmu(std::string_view length, long long& emu);

} // namespace docs
