#pragma once
// Edits of a zip archive's headers, for packages that lie about their parts
// or carry what other tools wrote: the declared sizes, the CRC and the time
// of one entry, in its local header, its central directory record or both.

#include <cstdint>
#include <string>

enum class ZipHeaders { Local, Central, Both };

// Sets the uncompressed size the headers declare for `entry`.
void patchZipSize(std::string& zip, const std::string& entry, std::uint32_t size, ZipHeaders where);
void patchZipCrc(std::string& zip, const std::string& entry, std::uint32_t crc, ZipHeaders where);
void patchZipTime(std::string& zip, const std::string& entry, std::uint16_t dosTime, ZipHeaders where);
