#pragma once
// Namespaces of the parts the engine edits. The engine names elements and
// attributes by their usual prefixes ("w:p", "mc:Choice", "Relationship").
// When a part is read, every name is resolved by the declarations in scope
// where it stands (local ones included) and written with the usual prefix
// of its namespace, with the declarations it needs on the part's root. A
// part may bind a namespace to another prefix or to the default namespace,
// and may bind a usual prefix to another namespace, also locally (Word for
// the web declares xmlns:wp14 for the w14 namespace on paragraphs): such a
// declaration is dropped, and the names it bound take the usual prefix of
// their namespace, or a fresh prefix ("ns1") declared in its place for a
// namespace without one. Prefixes named inside the markup compatibility
// attributes (mc:Ignorable and the like) follow the rename. The walk is
// iterative, whatever the part's depth.

#include <pugixml.hpp>

#include <span>
#include <string_view>

namespace docs {

struct UsualPrefix {
    std::string_view uri;
    std::string_view prefix;  // "" for the default namespace
};

namespace ns {
inline constexpr std::string_view kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kStrictWord = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr std::string_view kWordprocessingDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr std::string_view kDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr std::string_view kRelationshipAttributes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kWord2010 = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr std::string_view kDrawing2010 = "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";
inline constexpr std::string_view kVml = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view kVmlOffice = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view kVmlWord = "urn:schemas-microsoft-com:office:word";
inline constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
} // namespace ns

// The prefixes of WordprocessingML parts (the main document, notes).
std::span<const UsualPrefix> wordPrefixes();
// The default namespace of a relationships part, of the content types part.
std::span<const UsualPrefix> relationshipsPrefixes();
std::span<const UsualPrefix> contentTypesPrefixes();

// Renames the elements and attributes as described above. False, with the
// part partly renamed, when it takes away its usual default namespace
// (xmlns="" in a relationships or content types part): names in no namespace
// and unprefixed names of that one cannot stand side by side.
bool useUsualPrefixes(pugi::xml_document& xml, std::span<const UsualPrefix> usual);

// The namespace the root element's name is in, as its own declarations bind it.
std::string_view rootNamespace(const pugi::xml_document& xml);

} // namespace docs
