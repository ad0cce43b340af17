#pragma once
// LibreOffice as an independent reader of documents: a .docx converted to PDF
// headless, its pages counted and its text read back with poppler's tools.
// Tests that use it skip themselves where these programs are not installed.

#include <string>

// Whether libreoffice, pdfinfo, pdftotext and pdfimages are on the PATH.
bool officeInstalled();

// Converts `docx` to PDF in `folder` (with a LibreOffice profile of its own
// there); returns the PDF's path, or an empty text when the conversion failed.
std::string convertToPdf(const std::string& docx, const std::string& folder);

// The number of pages of a PDF (0 when it cannot be read).
int pdfPages(const std::string& pdf);

// The text of a PDF laid out as on its pages.
std::string pdfText(const std::string& pdf);

// The number of images drawn in a PDF.
int pdfImages(const std::string& pdf);
