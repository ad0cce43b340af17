#pragma once
// LibreOffice as an independent reader of documents: a .docx converted to PDF
// headless, its pages counted and its text read back with poppler's tools.
// The test command installs these programs (scripts/setup.sh --tests); a test
// that uses them fails where they are missing.

#include <string>

// Whether libreoffice, pdfinfo, pdftotext and pdfimages are on the PATH.
bool officeInstalled();
inline constexpr const char* kOfficeMissing =
    "LibreOffice or poppler-utils is not installed (scripts/setup.sh --tests installs them)";

// The longest a conversion may take. The tests that convert run one at a
// time and alone (their CTest property RUN_SERIAL), so that a loaded machine
// slows them down but no other test competes with them.
inline constexpr int kConversionSeconds = 300;

// Converts `docx` to PDF in `folder` (with a LibreOffice profile of its own
// there); returns the PDF's path, or an empty text when the conversion
// failed, after failing the running test with the reason (a timeout, an
// exit status, no PDF written).
std::string convertToPdf(const std::string& docx, const std::string& folder);

// The number of pages of a PDF (0 when it cannot be read).
int pdfPages(const std::string& pdf);

// The text of a PDF laid out as on its pages.
std::string pdfText(const std::string& pdf);

// The number of images drawn in a PDF.
int pdfImages(const std::string& pdf);
