#pragma once
// An Open Packaging Conventions package (the zip container of a .docx):
// every part kept as its bytes, in the order of the archive.
//
// Part names are compared without regard to ASCII letter case, as the
// packaging rules compare them: every lookup, replacement and removal uses
// that one rule, and a package holding two names that differ only in case is
// refused.
//
// Reading refuses what would take unbounded memory or time (a zip bomb).
// The file itself is read only up to kMaxArchiveSize (larger archives cannot
// hold parts within the limits below). The sizes and names the central
// directory declares are checked before anything is inflated, and each part
// is then inflated no further than its declared size:
//  - at most kMaxParts parts, each named in at most kMaxNameSize bytes;
//  - a part at most kMaxPartSize bytes uncompressed;
//  - all parts together at most kMaxPackageSize bytes uncompressed;
//  - an XML part (opc::xmlPart) at most kMaxXmlPartSize bytes, and all XML
//    parts together at most kMaxXmlSize: parsed, a byte of XML may take
//    about 27 bytes of memory (a 64-byte node for each element and each text
//    between elements), where other parts are kept as their bytes;
//  - all parts together, when larger than kRatioFrom, at most kMaxRatio
//    times the archive's size;
//  - compressed parts that together exceed the archive overlap: refused.
// Together the limits hold the open, fill and save of any package they
// accept under 800 MB of memory (measured, see doc/design.md): the XML parts
// at theirs cost about 650 MB parsed; a part that is not XML costs its bytes
// three times over while saving (kept as read, libzip's archive in memory,
// its copy for the file); the file's bytes are held while it is read, and
// libzip and the engine hold several copies of every name.
// No part's own ratio counts: repetitive documents are legitimate (100 000
// blank one-cell table rows make a 3 MB main part deflated about 410 times,
// empty paragraphs about 680 times), and the absolute limits bound what they
// can cost. A deflate bomb reaches about 1 030.
// The local headers are not compared with the central directory (Word and
// LibreOffice read archives whose local header times differ); every part's
// CRC is checked as it is inflated.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct OpcPart {
    std::string name;   // zip entry name, without a leading slash
    std::string bytes;  // the content, or its raw deflate stream when `deflated`
    bool deflated = false;
    std::uint32_t crc = 0;   // CRC-32 of the content, when `deflated`
    std::uint64_t size = 0;  // size of the content, when `deflated`
};

class OpcPackage {
public:
    static constexpr std::size_t kMaxParts = 10000;
    static constexpr std::size_t kMaxNameSize = 256;
    static constexpr std::uint64_t kMaxPartSize = std::uint64_t{32} << 20;
    static constexpr std::uint64_t kMaxPackageSize = std::uint64_t{64} << 20;
    static constexpr std::uint64_t kMaxXmlPartSize = std::uint64_t{16} << 20;
    static constexpr std::uint64_t kMaxXmlSize = std::uint64_t{24} << 20;
    static constexpr std::uint64_t kMaxRatio = 1000;
    static constexpr std::uint64_t kRatioFrom = std::uint64_t{32} << 20;
    // The package limit plus room for the zip records of kMaxParts parts
    // (about 600 bytes each with the longest names).
    static constexpr std::uint64_t kMaxArchiveSize = kMaxPackageSize + (std::uint64_t{16} << 20);

    // Reads a zip archive held in memory. Throws DocumentError naming
    // `displayName` (CP1251) when the bytes are not a readable zip archive or
    // exceed the limits above.
    static OpcPackage read(const std::string& bytes, const std::string& displayName);

    // The zip archive of all parts; deflated parts go in as they are.
    std::string write() const;

    // The part, or nullptr.
    const OpcPart* find(std::string_view name) const;
    OpcPart* find(std::string_view name);
    // Adds the part at the end or replaces the content of the part of that name.
    void put(const std::string& name, std::string bytes);
    // The same with a raw deflate stream of `size` bytes whose CRC-32 is `crc`.
    void putDeflated(const std::string& name, std::string stream, std::uint32_t crc, std::uint64_t size);
    void remove(std::string_view name);

    const std::vector<OpcPart>& parts() const { return parts_; }

private:
    OpcPart& slot(const std::string& name);
    void reindex();

    std::vector<OpcPart> parts_;
    std::unordered_map<std::string, std::size_t> index_;  // folded name -> position in parts_
};

namespace opc {

// The relationships part of a part ("" for the package itself).
std::string relationshipsPartName(std::string_view partName);

// The part a relationship target of `sourcePart` names.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

// The lower-case extension of a part name, without the dot.
std::string extension(std::string_view partName);

// Whether the part counts as XML: its name ends in ".xml" or ".rels" (in any
// letter case). Only such parts are ever parsed.
bool xmlPart(std::string_view partName);

// The name with ASCII letters in lower case: the form part names are compared in.
std::string foldedName(std::string_view name);

} // namespace opc
