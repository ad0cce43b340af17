/*
 * Rewrites one field of one named entry in an in-memory zip archive, so that a package's headers
 * can disagree with its data. headersOf finds the entry's central directory record, then follows
 * the record's stored offset to the local header. patch writes a little-endian value at a field
 * offset in the local header, the central record or both. The public functions differ only in the
 * offsets and widths they pass.
 */
#include "zip_patch.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;

// Reads little-endian: the bytes 50 4B 03 04 read as 0x04034b50, the local header signature. The
// caller must keep at + 3 inside z.
std::uint32_t read32(const std::string& z, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(z[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(z[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(z[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(z[at + 3])) << 24;
}

std::uint16_t read16(const std::string& z, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(z[at]) |
                                      static_cast<unsigned char>(z[at + 1]) << 8);
}

// Writes the low `bytes` bytes of value, lowest first: with bytes 2 and value 0x12345, only 0x45
// and 0x23 are written.
void write(std::string& z, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) z[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Offsets of the entry's local header and central directory record.
std::pair<std::size_t, std::size_t> headersOf(const std::string& z, const std::string& entry)
{
    // Scans one byte at a time; 46 is the fixed length of a central record before its file name.
    for (std::size_t at = 0; at + 46 <= z.size(); ++at) {
        if (read32(z, at) != kCentralSignature) continue;
        const std::uint16_t nameLength = read16(z, at + 28);
        // A record matches only when its name bytes equal `entry` exactly, with the same length.
        if (z.compare(at + 46, nameLength, entry) != 0 || nameLength != entry.size()) continue;
        const std::size_t local = read32(z, at + 42);
        // A stored offset that does not land on a local header ends the search, so the call
        // throws.
        if (read32(z, local) != kLocalSignature) break;
        return {local, at};
    }
    throw std::runtime_error("no zip entry " + entry);
}

// Field offsets within the local header and the central record.
void patch(std::string& zip, const std::string& entry, std::size_t localField, std::size_t centralField,
           std::uint32_t value, int bytes, ZipHeaders where)
{
    // Local writes only the local copy, Central only the central one, and Both passes both tests.
    const auto [local, central] = headersOf(zip, entry);
    if (where != ZipHeaders::Central) write(zip, local + localField, value, bytes);
    if (where != ZipHeaders::Local) write(zip, central + centralField, value, bytes);
}

} // namespace

void patchZipSize(std::string& zip, const std::string& entry, std::uint32_t size, ZipHeaders where)
{
    // Offsets 22 and 24 hold the uncompressed size; the compressed size is left as it was.
    patch(zip, entry, 22, 24, size, 4, where);
}

void patchZipCrc(std::string& zip, const std::string& entry, std::uint32_t crc, ZipHeaders where)
{
    patch(zip, entry, 14, 16, crc, 4, where);
}

void patchZipTime(std::string& zip, const std::string& entry, std::uint16_t dosTime, ZipHeaders where)
{
    // The two-byte DOS time sits at 10 locally and at 12 centrally; the date beside it is
    // untouched.
    patch(zip, entry, 10, 12, dosTime, 2, where);
}
