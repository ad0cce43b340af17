#pragma once
// Reading an output .docx the way a test sees it, without the engine: a
// compact text model of the main document, and a lint of the whole package.

#include <map>
#include <string>
#include <vector>

// The parts of a package by name, their bytes as stored; empty when the file
// is no zip archive.
std::map<std::string, std::string> readPackage(const std::string& docxPath);

// The body as lines: "P:text" for a paragraph, "T" / " R" / "  C" for tables,
// rows and cells (nested by indentation). In paragraph text a tab shows as
// <TAB>, a line break as <BR>, a page break as <PAGE>, a picture as
// <IMG media/x.png cx*cy> and a drawing that is no picture as <SHAPE>.
// Deleted text and field codes are left out. Text is UTF-8.
std::string documentModel(const std::string& docxPath);

// The package's faults; empty when it is sound. Beyond what a reader
// tolerates, it checks what Word insists on: every prefix declared, the
// main part's content type that of a document, relationship ids unique,
// property elements first in their parent (nothing before w:pPr, w:rPr,
// w:tcPr, w:tblPr), the section last in the body, each drawing with one
// holder whose children stand in the schema's order with exactly one
// wp:docPr of a unique id, and every extent a whole number of EMU.
std::vector<std::string> lintPackage(const std::string& docxPath);

// A part of the package as bytes; empty when absent.
std::string packagePart(const std::string& docxPath, const std::string& name);

// Fails the running test with the lint's findings.
void expectCleanPackage(const std::string& docxPath);
