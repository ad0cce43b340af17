/*
 * Parses part bytes into an XmlPart and writes it back, either as one string or through a raw
 * deflate stream as pugixml emits it. Both outputs come from the same save call, so the encoding
 * that finishParse records at load decides both.
 */
#include "docx/xml_part.h"

#include "docx/document_error.h"

#include <zlib.h>

#include <cstring>

namespace docs {
namespace {

// Whitespace-only text, comments and processing instructions stay as nodes, and so does the
// declaration, which is why saving adds none of its own.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata | pugi::parse_declaration |
    pugi::parse_comments | pugi::parse_pi;
constexpr unsigned kSaveOptions = pugi::format_raw | pugi::format_no_declaration;

bool utf16(pugi::xml_encoding encoding)
{
    return encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be;
}

// UTF-16 stays UTF-16; anything else the parser read (UTF-32, Latin-1) is
// written as UTF-8, which its declaration then says.
bool finishParse(XmlPart& part, const pugi::xml_parse_result& result)
{
    if (!result) return false;
    if (utf16(result.encoding)) {
        part.encoding = result.encoding;
    } else {
        part.encoding = pugi::encoding_utf8;
        // A Latin-1 part declaring encoding="ISO-8859-1" is saved as UTF-8, so its declaration is
        // rewritten to match; a declaration with no encoding attribute already means UTF-8.
        if (result.encoding != pugi::encoding_utf8) {
            const pugi::xml_node declaration = part.xml.first_child();
            if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding")) {
                declaration.attribute("encoding") = "UTF-8";
            }
        }
    }
    return true;
}

unsigned saveOptions(const XmlPart& part)
{
    // Only UTF-16 output gets a byte-order mark, so its byte order can be read back.
    return kSaveOptions | (utf16(part.encoding) ? pugi::format_write_bom : 0u);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Deflates what the serialiser writes, chunk by chunk.
class DeflateWriter : public pugi::xml_writer {
public:
    DeflateWriter()
    {
        // Level 1, and negative window bits for a raw stream with no zlib header or trailer; the
        // CRC-32 and the size are counted in write() instead.
        if (deflateInit2(&stream_, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
    }
    ~DeflateWriter() override { deflateEnd(&stream_); }
    DeflateWriter(const DeflateWriter&) = delete;
    DeflateWriter& operator=(const DeflateWriter&) = delete;

    void write(const void* data, std::size_t size) override
    {
        out_.crc = static_cast<std::uint32_t>(crc32_z(out_.crc, static_cast<const Bytef*>(data), size));
        out_.size += size;
        run(static_cast<const Bytef*>(data), size, Z_NO_FLUSH);
    }

    DeflatedPart finish()
    {
        run(nullptr, 0, Z_FINISH);
        return std::move(out_);
    }

private:
    void run(const Bytef* data, std::size_t size, int flush)
    {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        do {
            // Keeps at least kChunk free: from empty the buffer grows to 262144 bytes; with 200000
            // of those used, the free 62144 is below 65536, so it grows to 200000+262144+131072 =
            // 593216.
            if (out_.stream.size() - used_ < kChunk) out_.stream.resize(used_ + 4 * kChunk + out_.stream.size() / 2);
            stream_.next_out = reinterpret_cast<Bytef*>(out_.stream.data() + used_);
            stream_.avail_out = static_cast<uInt>(out_.stream.size() - used_);
            const uInt before = stream_.avail_out;
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR) throw DocumentError(cp("Не удалось сжать документ."));
            used_ += before - stream_.avail_out;
        } while (stream_.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        if (flush == Z_FINISH) out_.stream.resize(used_);
    }

    static constexpr std::size_t kChunk = 1 << 16;
    z_stream stream_{};
    DeflatedPart out_;
    std::size_t used_ = 0;
};

} // namespace

bool parsePart(XmlPart& part, std::string& bytes)
{
    return finishParse(part, part.xml.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions));
}

bool parsePartCopy(XmlPart& part, const std::string& bytes)
{
    return finishParse(part, part.xml.load_buffer(bytes.data(), bytes.size(), kParseOptions));
}

std::string serialize(const XmlPart& part)
{
    StringWriter writer;
    part.xml.save(writer, "", saveOptions(part), part.encoding);
    return std::move(writer.text);
}

DeflatedPart deflatePart(const XmlPart& part)
{
    DeflateWriter writer;
    part.xml.save(writer, "", saveOptions(part), part.encoding);
    return writer.finish();
}

} // namespace docs
