#pragma once
// An Open Packaging Conventions package (the zip container of a .docx):
// every part kept as its bytes, in the order of the archive.

#include <string>
#include <string_view>
#include <vector>

struct OpcPart {
    std::string name;   // zip entry name, without a leading slash
    std::string bytes;
};

class OpcPackage {
public:
    // Reads a zip archive held in memory. Throws DocumentError naming
    // `displayName` (CP1251) when the bytes are not a readable zip archive.
    static OpcPackage read(const std::string& bytes, const std::string& displayName);

    // The zip archive of all parts.
    std::string write() const;

    // The part's bytes, or nullptr; names are compared without regard to
    // ASCII letter case, as part names are.
    const std::string* find(std::string_view name) const;
    // Adds the part or replaces its bytes.
    void put(const std::string& name, std::string bytes);

    const std::vector<OpcPart>& parts() const { return parts_; }

private:
    std::vector<OpcPart> parts_;
};

namespace opc {

// The relationships part of a part ("" for the package itself).
std::string relationshipsPartName(std::string_view partName);

// The part a relationship target of `sourcePart` names.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

// The lower-case extension of a part name, without the dot.
std::string extension(std::string_view partName);

} // namespace opc
