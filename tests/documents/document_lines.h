#pragma once
// A filled document as a test reads it back (through the tests' own package
// reader): paragraphs outside tables as their text, each table row as its
// cells' texts joined by " | ", a cell's paragraphs joined by " / " (UTF-8).

#include <string>
#include <vector>

std::vector<std::string> documentLines(const std::string& docxPath);
