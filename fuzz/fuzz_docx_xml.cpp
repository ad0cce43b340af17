// The document engine on a well-formed package whose main part is arbitrary
// bytes: hostile XML reaches the story, the tables, the frames and the copies.

#include "docx_drive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    driveDocxPackage(packageWithMainPart(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
