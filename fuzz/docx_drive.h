#pragma once
// What the document fuzz targets do with a package: open it as the document
// commands do, fill it through the wrapper routines (replacements short and
// long, row copies and deletion, paragraph and table copies, page breaks, a
// picture in frame 1), check that the story's index answers as one built
// afresh, save it, and open the saved package again, which must always
// succeed. A failure of the engine must be a DocumentError, never a
// crash, a hang or an escape of another exception.

#include <string>

void driveDocxPackage(const std::string& bytes);

// A package with the given main part, the footnotes part the seeds refer to
// and a picture part.
std::string packageWithMainPart(const std::string& mainPart);
