#pragma once
// Reading and writing the XML parts the engine edits. A part is read in the
// encoding its bytes and declaration give (UTF-8 or UTF-16, as packages
// allow) and written back in it; whitespace-only text, comments and
// processing instructions are kept, and the part is written without
// indentation, so that what the engine does not change stays as it was.
// A large part is deflated as it is written, never held whole as text.

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace docs {

struct XmlPart {
    pugi::xml_document xml;
    pugi::xml_encoding encoding = pugi::encoding_utf8;  // the encoding to write
};

// Parses `bytes`; false when they are not well-formed XML. The parsed part
// may point into `bytes`, which must then outlive it and stay unchanged.
bool parsePart(XmlPart& part, std::string& bytes);
// The same on a copy of the bytes.
bool parsePartCopy(XmlPart& part, const std::string& bytes);

// The part's bytes.
std::string serialize(const XmlPart& part);

struct DeflatedPart {
    std::string stream;  // raw deflate stream (level 1)
    std::uint32_t crc = 0;
    std::uint64_t size = 0;  // bytes before compression
};

// The part's bytes as a raw deflate stream, serialised and compressed in one pass.
DeflatedPart deflatePart(const XmlPart& part);

} // namespace docs
