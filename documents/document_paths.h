#pragma once
// Where the documents are: the program's folder (the folder of its settings
// file), the template folder "docs/templates/" in it, and the number that
// names an order's output file. Paths are CP1251 and end folders with "/".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docs {

std::string programFolder();
std::string templateFolder();

// The template folder's file of that name (UTF-8 literal of the program).
std::string shippedTemplate(std::string_view utf8Name);

// The drawing of a product: the bare name `name` (CP1251) in the folder
// `winsFolder`, looked up exactly, then without regard to letter case. An
// empty text when the name is empty, not bare (a folder or "..") or names
// no file there: the drawing counts as missing.
std::string drawingPath(const std::string& winsFolder, const std::string& name);

// The number in an order document's file name: "%.6d" of the contract
// number when it is above 0. An order without a contract number (0 or
// less, or none) is named by its order code instead, "з" and "%.6d" of the
// code, so that unnumbered orders do not replace each other's documents.
std::string fileNumber(std::optional<int32_t> contractNumber, int32_t orderCode);

} // namespace docs
