/*
 * Tells whether bytes are a JPEG, PNG, GIF or BMP that can be decoded, by walking its structure
 * without decoding pixels. imageFormat picks a checker by the leading signature and runs only that
 * one; a failed check gives nullopt, and no other format is tried. Each checker reads through a
 * Bytes view, where a read past the end gives 0 and clears the ok flag, so a cut-off file fails
 * its checks instead of reading outside the data.
 */
#include "docx/picture_format.h"

#include <zlib.h>

#include <cstddef>

namespace docs {
namespace {

// Reads whole numbers at offsets of a file that may end anywhere: a read
// beyond the end leaves `ok` false and gives 0.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    // Tested as count <= size - at after at <= size, so at + count can never overflow.
    bool has(std::uint64_t at, std::uint64_t count) const { return at <= data_.size() && count <= data_.size() - at; }
    bool startsWith(std::string_view prefix) const { return data_.substr(0, prefix.size()) == prefix; }

    unsigned byte(std::uint64_t at)
    {
        if (!has(at, 1)) return fail();
        return static_cast<unsigned char>(data_[static_cast<std::size_t>(at)]);
    }
    std::uint32_t bigEndian(std::uint64_t at, int width)
    {
        std::uint32_t value = 0;
        // Most significant byte first; a width of at most 4 bytes fits in 32 bits.
        for (int i = 0; i < width; ++i) value = value << 8 | byte(at + static_cast<unsigned>(i));
        return value;
    }
    std::uint32_t littleEndian(std::uint64_t at, int width)
    {
        std::uint32_t value = 0;
        // The byte at the highest offset is shifted in first, so the byte at `at` ends up least
        // significant.
        for (int i = width - 1; i >= 0; --i) value = value << 8 | byte(at + static_cast<unsigned>(i));
        return value;
    }
    // Does no bounds check of its own: the caller must first make sure has(at, count) holds, as
    // soundPng does for each chunk.
    std::uint32_t crc(std::uint64_t at, std::uint64_t count) const
    {
        const auto* first = reinterpret_cast<const Bytef*>(data_.data() + at);
        // crc32_z(0, nullptr, 0) gives zlib's starting CRC value, which the chunk bytes then
        // update.
        return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), first, static_cast<z_size_t>(count)));
    }
    bool ok() const { return ok_; }

private:
    unsigned fail()
    {
        ok_ = false;
        return 0;
    }

    std::string_view data_;
    bool ok_ = true;
};

bool soundPng(Bytes& b)
{
    constexpr std::uint64_t kSignature = 8;
    // Chunk lengths, width and height above 2^31 - 1 are refused.
    constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;
    std::uint64_t at = kSignature;
    bool header = false;
    bool palette = false;
    bool data = false;
    unsigned colourType = 0;
    while (at < b.size()) {
        const std::uint32_t length = b.bigEndian(at, 4);
        // After its length field a chunk needs its 4-byte type, its body and a 4-byte CRC, i.e.
        // length + 8 bytes.
        if (!b.ok() || length > kMaxLength || !b.has(at + 4, std::uint64_t{length} + 8)) return false;
        const std::uint64_t type = at + 4;
        const std::uint64_t body = at + 8;
        // The CRC covers the type and the body but not the length field.
        if (b.crc(type, std::uint64_t{length} + 4) != b.bigEndian(body + length, 4)) return false;
        char name[4];
        for (int i = 0; i < 4; ++i) {
            const unsigned c = b.byte(type + static_cast<unsigned>(i));
            // Every type byte must be an ASCII letter.
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
            name[i] = static_cast<char>(c);
        }
        const std::string_view chunk(name, 4);
        if (!header) {
            // The first chunk must be IHDR with a 13-byte body.
            if (chunk != "IHDR" || length != 13) return false;
            const std::uint32_t width = b.bigEndian(body, 4);
            const std::uint32_t height = b.bigEndian(body + 4, 4);
            const unsigned depth = b.byte(body + 8);
            colourType = b.byte(body + 9);
            const bool depthFits = [&] {
                switch (colourType) {
                case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
                case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
                case 2:
                case 4:
                case 6: return depth == 8 || depth == 16;
                default: return false;
                }
            }();
            // Bytes 10, 11 and 12 of IHDR are compression, filter and interlace: the first two
            // must be 0, the third 0 or 1.
            if (width == 0 || height == 0 || width > kMaxLength || height > kMaxLength || !depthFits ||
                b.byte(body + 10) != 0 || b.byte(body + 11) != 0 || b.byte(body + 12) > 1) {
                return false;
            }
            header = true;
        } else if (chunk == "PLTE") {
            palette = true;
        } else if (chunk == "IDAT") {
            // A palette picture (colour type 3) needs PLTE before its first IDAT.
            if (colourType == 3 && !palette) return false;
            data = true;
        } else if (chunk == "IEND") {
            // Bytes after IEND are not examined.
            break;
        }
        // The next chunk starts after this chunk's body and its 4-byte CRC.
        at = body + length + 4;
    }
    // Running out of bytes without an IEND still passes, as long as a header and data were seen.
    return header && data;
}

bool isFrameMarker(unsigned marker)
{
    // SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC)
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool soundJpeg(Bytes& b)
{
    // Starts right after the SOI marker.
    std::uint64_t at = 2;
    bool frame = false;
    while (b.has(at, 1)) {
        if (b.byte(at) != 0xFF) {  // bytes between segments, skipped as decoders do
            ++at;
            continue;
        }
        while (b.has(at, 1) && b.byte(at) == 0xFF) ++at;
        if (!b.has(at, 1)) return false;
        const unsigned marker = b.byte(at++);
        // TEM and RST0 to RST7 carry no length, so scanning goes on after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A stuffed 0x00, a second SOI, or EOI before any scan means the file is damaged.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9) return false;
        const std::uint32_t length = b.bigEndian(at, 2);
        // The length counts its own two bytes, so it is at least 2, and the whole segment must lie
        // within the file.
        if (!b.ok() || length < 2 || !b.has(at, length)) return false;
        if (isFrameMarker(marker)) {
            const unsigned precision = b.byte(at + 2);
            const std::uint32_t lines = b.bigEndian(at + 3, 2);
            const std::uint32_t samples = b.bigEndian(at + 5, 2);
            const unsigned components = b.byte(at + 7);
            // The frame header is 8 bytes plus 3 per component; e.g. 3 components need a length of
            // 17.
            if (precision < 2 || precision > 16 || lines == 0 || samples == 0 || components < 1 || components > 4 ||
                length != 8 + 3 * components) {
                return false;
            }
            for (unsigned c = 0; c < components; ++c) {
                // Component specs are 3 bytes each from at + 8; the second byte holds the
                // horizontal factor in its high nibble and the vertical one in its low nibble.
                const unsigned sampling = b.byte(at + 9 + 3 * c);
                const unsigned h = sampling >> 4;
                const unsigned v = sampling & 0x0F;
                if (h < 1 || h > 4 || v < 1 || v > 4) return false;
            }
            frame = true;
        } else if (marker == 0xDA) {
            const unsigned components = b.byte(at + 2);
            // The first scan header ends the walk. It needs a frame before it, a length of 6 + 2
            // per component (12 for 3 components), and at least one byte of scan data after it.
            return frame && components >= 1 && components <= 4 && length == 6 + 2 * components &&
                   b.has(at + length, 1);
        }
        at += length;
    }
    return false;
}

bool soundBmp(Bytes& b)
{
    constexpr std::uint64_t kFileHeader = 14;
    // The file size is at offset 2 and the pixel offset at 10; the info header, with its own size
    // first, starts at 14.
    const std::uint64_t fileSize = b.littleEndian(2, 4);
    const std::uint64_t pixels = b.littleEndian(10, 4);
    const std::uint32_t headerSize = b.littleEndian(14, 4);
    switch (headerSize) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return false;
    }
    // ok() is tested only after the three reads, so a file too short for them fails here.
    if (!b.ok() || !b.has(kFileHeader, headerSize) || fileSize > b.size()) return false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned planes = 0;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colours = 0;
    // The 12-byte core header stores width and height as unsigned 16-bit values.
    if (headerSize == 12) {
        width = b.littleEndian(18, 2);
        height = b.littleEndian(20, 2);
        planes = b.littleEndian(22, 2);
        bits = b.littleEndian(24, 2);
    } else {
        // Longer headers store signed 32-bit values; a negative height means rows stored top-down.
        width = static_cast<std::int32_t>(b.littleEndian(18, 4));
        height = static_cast<std::int32_t>(b.littleEndian(22, 4));
        planes = b.littleEndian(26, 2);
        bits = b.littleEndian(28, 2);
        // Compression is read only from headers of at least 20 bytes, so a 16-byte header stays
        // uncompressed.
        if (headerSize >= 20) compression = b.littleEndian(30, 4);
        if (headerSize >= 24) imageSize = b.littleEndian(34, 4);
        if (headerSize >= 36) colours = b.littleEndian(46, 4);
    }
    const bool bitsKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!b.ok() || width <= 0 || height == 0 || planes != 1 || !bitsKnown) return false;
    const bool runLength = compression == 1 || compression == 2;
    const bool bitFields = compression == 3 || compression == 6;
    // Run-length 8 needs 8 bits, run-length 4 needs 4, bit fields need 16 or 32. Only compression
    // 0 to 3 and 6 pass, and a run-length picture may not be top-down.
    if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (bitFields && bits != 16 && bits != 32) || (compression > 3 && compression != 6) ||
        (runLength && height < 0)) {
        return false;
    }
    // the colour masks follow a 40-byte header; later headers hold them
    const std::uint64_t masks = headerSize == 40 && bitFields ? (compression == 3 ? 12 : 16) : 0;
    // Up to 8 bits, a colour count of 0 means 2^bits entries; e.g. 8 bits give 256 entries, 1024
    // bytes after a 40-byte header, or 768 after a 12-byte one.
    const std::uint64_t paletteEntries = bits <= 8 ? (colours != 0 ? colours : std::uint64_t{1} << bits) : colours;
    const std::uint64_t paletteEnd =
        kFileHeader + headerSize + masks + paletteEntries * (headerSize == 12 ? 3 : 4);
    // The pixel offset must lie after the headers and inside the file.
    if (paletteEnd > b.size() || pixels < kFileHeader + headerSize || pixels >= b.size()) return false;
    const std::uint64_t available = b.size() - pixels;
    // For run-length data only the declared image size is compared with the bytes after the pixel
    // offset.
    if (runLength) return imageSize <= available;
    // Rows are padded to 4 bytes; e.g. width 10 at 24 bits is 240 bits, (240 + 31) / 32 * 4 = 32
    // bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    // Dividing instead of multiplying rows by stride avoids overflow; stride is at least 4 because
    // width and bits are above 0.
    return rows <= available / stride;
}

// Skips the data sub-blocks at `at`; the number of data bytes, or -1 when the
// file ends inside them.
std::int64_t subBlocks(Bytes& b, std::uint64_t& at)
{
    std::int64_t total = 0;
    for (;;) {
        if (!b.has(at, 1)) return -1;
        const unsigned size = b.byte(at++);
        // A zero-size block ends the sequence; its byte has already been passed, so `at` points
        // after it.
        if (size == 0) return total;
        if (!b.has(at, size)) return -1;
        at += size;
        total += size;
    }
}

bool soundGif(Bytes& b)
{
    constexpr std::uint64_t kScreen = 13;
    // Needs the 6-byte signature and the 7-byte logical screen descriptor.
    if (!b.has(0, kScreen)) return false;
    std::uint64_t at = kScreen;
    const unsigned screenFlags = b.byte(10);
    // The global colour table has 2^(n+1) entries of 3 bytes; e.g. low bits 7 give 256 colours,
    // 768 bytes. A table past the end leaves the loop below with no images.
    if (screenFlags & 0x80) at += 3 * (std::uint64_t{2} << (screenFlags & 7));
    // A block that is damaged or cut off ends the picture: the whole images
    // before it stand, as decoders show them.
    int images = 0;
    while (b.has(at, 1)) {
        const unsigned block = b.byte(at++);
        if (block == 0x3B) break;  // the trailer
        // An extension is a label byte followed by data sub-blocks.
        if (block == 0x21) {
            if (!b.has(at, 1)) break;
            ++at;  // the extension's label
            if (subBlocks(b, at) < 0) break;
        } else if (block == 0x2C) {
            // The image descriptor holds 9 bytes after its separator: width at offset 4, height at
            // 6, flags at 8; a local colour table follows it like the global one.
            if (!b.has(at, 9)) break;
            const std::uint32_t width = b.littleEndian(at + 4, 2);
            const std::uint32_t height = b.littleEndian(at + 6, 2);
            const unsigned flags = b.byte(at + 8);
            at += 9;
            if (flags & 0x80) at += 3 * (std::uint64_t{2} << (flags & 7));
            if (width == 0 || height == 0 || !b.has(at, 1)) break;
            const unsigned codeSize = b.byte(at++);
            // subBlocks must give at least one data byte, so an image with empty data stops the
            // walk without being counted.
            if (codeSize < 1 || codeSize > 11 || subBlocks(b, at) <= 0) break;
            ++images;
        } else {
            break;
        }
    }
    return images > 0;
}

} // namespace

std::optional<ImageFormat> imageFormat(std::string_view bytes)
{
    Bytes b(bytes);
    // The signatures are tested in this order and only the checker of the first match runs.
    if (b.startsWith("\xFF\xD8")) {
        if (soundJpeg(b)) return ImageFormat{"jpeg", "image/jpeg"};
    } else if (b.startsWith("\x89PNG\r\n\x1A\n")) {
        if (soundPng(b)) return ImageFormat{"png", "image/png"};
    } else if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) {
        if (soundGif(b)) return ImageFormat{"gif", "image/gif"};
    } else if (b.startsWith("BM")) {
        if (soundBmp(b)) return ImageFormat{"bmp", "image/bmp"};
    }
    return std::nullopt;
}

} // namespace docs
