// The document engine on arbitrary bytes taken as a .docx: every package is
// refused with a Russian message or opened, filled, saved and read again.

#include "docx_drive.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    driveDocxPackage(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
