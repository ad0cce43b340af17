#pragma once
// Picture frames: the floating shapes of the main story, DrawingML or VML
// (see word_shapes.h; those in line with the text are not shapes, as in
// Word's Shapes collection), numbered from 1: the template's frames in
// document order, then the pictures put in their place, in the order they
// were placed. So frame 1 is always the first one not yet filled.

#include "docx/word_document.h"

#include <string>

namespace docs {

// Puts the picture file (CP1251 name), a picture that can be decoded (see
// picture_format.h), in place of frame `shapeIndex`: it takes
// the frame's position, anchor, wrapping and extent (stretched to the frame,
// proportions not kept), and the frame is removed. A VML frame's style gives
// them (see doc/design.md).
void replaceShapeWithPicture(WordDocument& document, int shapeIndex, const std::string& fileName);

// Removes shape `shapeIndex` (numbered as above) from the document: frame 1
// is the first one not yet filled, so a block whose picture cannot be had
// gives up its frame, and the next block's picture still lands in its own.
void deleteShape(WordDocument& document, int shapeIndex);

} // namespace docs
