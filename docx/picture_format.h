#pragma once
// Which pictures the documents take: JPEG, PNG, BMP and GIF files whose
// structure a picture reader can decode, judged by their content, never by
// their names. A file that only begins like a picture (a PNG signature
// followed by garbage, "BM" and a few bytes) is no picture: placed as it is,
// it would leave an empty frame in Word and LibreOffice.
//
// What is checked, without decoding the pixels:
//  - PNG: the signature, then whole chunks to the end of the file, each with
//    its CRC; the first is a valid IHDR (width and height above 0, a bit
//    depth its colour type allows, known compression, filter and interlace
//    methods), a palette picture has PLTE before its data, and there is
//    image data (IDAT).
//  - JPEG: SOI, then segments whose lengths stay within the file, up to a
//    frame header (SOF: precision, lines and samples above 0, 1 to 4
//    components with valid sampling factors, its length matching them) and
//    a scan header after it (SOS, 1 to 4 components, its length matching
//    them) with scan data behind it. Bytes between segments are skipped as
//    decoders skip them.
//  - BMP: a known header size (12, 16, 40, 52, 56, 64, 108 or 124 bytes)
//    that fits the file, width above 0, height not 0, one plane, 1, 4, 8,
//    16, 24 or 32 bits per pixel, an uncompressed, run-length (8 or 4 bits)
//    or bit-field form matching them; the palette and masks, the pixel
//    offset and, uncompressed, every row lie within the file; a file size
//    in the header is not more than the file's.
//  - GIF: GIF87a or GIF89a, the logical screen and its colour table within
//    the file, extension blocks and images in order, and at least one whole
//    image (width and height above 0, an LZW code size of 1 to 11, at least
//    one byte of data).

#include "docx/opc_package.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace docs {

struct ImageFormat {
    const char* extension;
    const char* contentType;
};

// Picture files are read up to the limit of one part of a package (see
// opc_package.h), so that a document holding the picture can be read again.
// A firm's drawings are far smaller.
inline constexpr std::uint64_t kMaxPictureSize = OpcPackage::kMaxPartSize;

// The format of a picture file that can be decoded; nullopt for anything
// else (another format, or a damaged picture).
std::optional<ImageFormat> imageFormat(std::string_view bytes);

} // namespace docs
