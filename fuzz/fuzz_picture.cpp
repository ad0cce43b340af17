// Arbitrary bytes as a picture file: the check of its structure answers for
// every input, reads nothing outside it and ends.

#include "docx/picture_format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    docs::imageFormat(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
