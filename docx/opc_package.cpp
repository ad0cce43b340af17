/*
 * Reads a .docx zip archive held in memory into a list of parts and writes such a list back as a
 * zip archive, both through libzip. read checks every entry the central directory declares (count,
 * name length, sizes, case-folded duplicates, totals, compression ratio) before inflating
 * anything, then inflates each part into a string no longer than its declared size. parts_ keeps
 * archive order, and index_ maps each ASCII-lowercased name to a position in it; every lookup, put
 * and remove goes through that folded name. write hands raw deflate streams to libzip through
 * DeflatedSource so they are copied as they are, and compresses the other parts itself.
 */
#include "docx/opc_package.h"

#include "docx/document_error.h"
#include "text/file_texts.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Parts whose content is compressed already are stored as they are.
bool storedUncompressed(std::string_view name)
{
    // The extension comes back in lower case, so "Image1.PNG" is stored too.
    const std::string ext = opc::extension(name);
    return ext == "png" || ext == "jpeg" || ext == "jpg" || ext == "gif";
}

// The libzip source of a part given as a raw deflate stream: libzip writes
// the stream as it is, without inflating and deflating it again.
struct DeflatedSource {
    // Points into the package's parts_, which write leaves untouched until zip_close has read
    // every source.
    const OpcPart* part = nullptr;
    // Read offset into the stream, reset on each open.
    std::size_t position = 0;

    // libzip's source callback: handles only the commands it declares under ZIP_SOURCE_SUPPORTS
    // and returns -1 for any other.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<DeflatedSource*>(state);
        const std::string& stream = self->part->bytes;
        switch (command) {
        case ZIP_SOURCE_OPEN:
            self->position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Clamps to what is left: for a 100-byte stream at position 70, a 65536-byte request
            // copies 30, and the next read returns 0, which ends the data.
            const std::size_t n = std::min<std::size_t>(length, stream.size() - self->position);
            std::memcpy(data, stream.data() + self->position, n);
            self->position += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        // Declares the data as deflate-compressed, with its compressed and uncompressed sizes and
        // CRC, so libzip writes the stream without inflating or compressing it again.
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            st->size = self->part->size;
            st->comp_size = stream.size();
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = self->part->crc;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_SUPPORTS:
            // The list of handled commands ends with -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }
};

} // namespace

OpcPackage OpcPackage::read(const std::string& bytes, const std::string& displayName)
{
    using docs::cp;
    const std::string name = docs::quoted(displayName);
    auto notPackage = [&]() {
        return DocumentError(cp("Файл ") + name + cp(" не является документом Word (.docx) или поврежден."));
    };
    auto tooLarge = [&](const std::string& what) {
        return DocumentError(cp("Документ ") + name + cp(" не открыт: ") + what +
                             cp(". Так бывает с поврежденным или нарочно испорченным файлом."));
    };
    zip_error_t error;
    zip_error_init(&error);
    // Wraps the caller's bytes without copying them, so `bytes` must outlive the archive, which
    // lives only in this function.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw notPackage();
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    // When opening fails the source still belongs to this code and is freed here; otherwise the
    // archive frees it.
    if (!archive) {
        zip_source_free(source);
        throw notPackage();
    }

    // What the central directory declares, checked before anything is inflated.
    struct Entry {
        zip_uint64_t index;
        std::string name;
        std::uint64_t size;
    };
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) throw notPackage();
    // Refused on the declared count alone, before any entry is examined.
    if (static_cast<std::uint64_t>(count) > kMaxParts) {
        throw tooLarge(cp("в нем больше ") + std::to_string(kMaxParts) + cp(" частей"));
    }
    std::uint64_t total = 0;
    std::uint64_t xmlTotal = 0;
    std::uint64_t compressed = 0;
    std::unordered_map<std::string, std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const auto index = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(archive.get(), index, 0, &st) != 0) throw notPackage();
        // The limits below rely on the declared sizes and name, so an entry lacking any of them is
        // refused.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || !st.name) throw notPackage();
        std::string partName = st.name;
        // Checked before directory entries are skipped, so an overlong directory name is refused
        // too.
        if (partName.size() > kMaxNameSize) {
            throw tooLarge(cp("в нем есть часть с именем длиннее ") + std::to_string(kMaxNameSize) + cp(" байт"));
        }
        // Directory entries and empty names are no parts: skipped, and not counted in any total.
        if (partName.empty() || partName.back() == '/') continue;
        // With the leading slash dropped, "/word/a.xml" and "word/a.xml" become one name and meet
        // as duplicates below.
        if (partName.front() == '/') partName.erase(0, 1);
        const bool xml = opc::xmlPart(partName);
        // A 20 MB XML part is refused, while a 20 MB image passes this check.
        const std::uint64_t partLimit = xml ? kMaxXmlPartSize : kMaxPartSize;
        if (st.size > partLimit) {
            throw tooLarge(cp("его часть ") + filetext::shownPath(partName) + cp(" занимает больше ") +
                           docs::megabytes(partLimit));
        }
        total += st.size;
        if (xml) xmlTotal += st.size;
        compressed += st.comp_size;
        // Keyed by the folded name, holding the first spelling for the message: "Word/A.xml" after
        // "word/a.xml" is refused.
        auto [twin, fresh] = seen.emplace(opc::foldedName(partName), partName);
        if (!fresh) {
            throw DocumentError(cp("Документ ") + name + cp(" не открыт: в нем есть части ") +
                                filetext::shownPath(twin->second) + cp(" и ") + filetext::shownPath(partName) +
                                cp(", имена которых различаются только регистром букв."));
        }
        entries.push_back({index, std::move(partName), st.size});
    }
    if (compressed > bytes.size()) throw notPackage();
    if (total > kMaxPackageSize) {
        throw tooLarge(cp("его части вместе занимают больше ") + docs::megabytes(kMaxPackageSize));
    }
    if (xmlTotal > kMaxXmlSize) {
        throw tooLarge(cp("его части XML вместе занимают больше ") + docs::megabytes(kMaxXmlSize));
    }
    // The ratio only counts above kRatioFrom: 40 MB of parts (41 943 040 bytes) need an archive of
    // at least 41 943 bytes, while 30 MB of parts pass at any ratio.
    if (total > kRatioFrom && total / kMaxRatio > bytes.size()) {
        throw tooLarge(cp("он сжат больше чем в ") + std::to_string(kMaxRatio) + cp(" раз"));
    }

    // Each part inflated no further than its declared size; libzip checks the CRC at its end.
    OpcPackage package;
    package.parts_.reserve(entries.size());
    for (Entry& entry : entries) {
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), entry.index, 0));
        if (!file) throw notPackage();
        std::string content;
        // Reserves the declared size, already bounded by the limits above.
        content.reserve(static_cast<std::size_t>(entry.size));
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) throw notPackage();
            if (n == 0) break;
            // Refuses a part at the first chunk that would take it beyond its declared size, so
            // memory stays within what was checked.
            if (content.size() + static_cast<std::size_t>(n) > entry.size) throw notPackage();
            content.append(buffer, static_cast<std::size_t>(n));
        }
        package.index_.emplace(opc::foldedName(entry.name), package.parts_.size());
        package.parts_.push_back({std::move(entry.name), std::move(content)});
    }
    return package;
}

std::string OpcPackage::write() const
{
    auto failed = []() { return DocumentError(docs::cp("Не удалось упаковать документ.")); };
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growing buffer source that receives the written archive.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw failed();
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        throw failed();
    }
    // Keeps the buffer alive after zip_close frees the archive, so its bytes can be read back;
    // from here on each path frees it itself.
    zip_source_keep(buffer);
    // The callback states must stay alive until zip_close, which is when libzip reads every
    // source.
    std::vector<std::unique_ptr<DeflatedSource>> deflated;
    for (const OpcPart& part : parts_) {
        zip_source_t* data = nullptr;
        if (part.deflated) {
            deflated.push_back(std::make_unique<DeflatedSource>());
            deflated.back()->part = &part;
            data = zip_source_function(archive, &DeflatedSource::callback, deflated.back().get());
        } else {
            // Not copied: the part's bytes are read at zip_close.
            data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        }
        const zip_int64_t index = data ? zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that zip_file_add did not take is still ours to free.
            if (data) zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            throw failed();
        }
        // The fastest deflate level: document XML still shrinks about thirty times.
        if (!part.deflated) {
            // Already compressed images are stored as they are; everything else is deflated.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     storedUncompressed(part.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
        }
    }
    // Only here are the parts read and compressed and the archive written into the buffer.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw failed();
    }
    std::string out;
    zip_stat_t st;
    zip_stat_init(&st);
    // The stat gives the size of the written archive, which is then read back in one call.
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        throw failed();
    }
    out.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t n = zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    // A short read is refused rather than returned truncated.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw failed();
    return out;
}

const OpcPart* OpcPackage::find(std::string_view name) const
{
    const auto found = index_.find(opc::foldedName(name));
    // Looked up by folded name, so "WORD/A.xml" finds "word/a.xml"; the pointer lasts until parts_
    // next grows or shrinks.
    return found == index_.end() ? nullptr : &parts_[found->second];
}

OpcPart* OpcPackage::find(std::string_view name)
{
    const auto found = index_.find(opc::foldedName(name));
    return found == index_.end() ? nullptr : &parts_[found->second];
}

OpcPart& OpcPackage::slot(const std::string& name)
{
    // The new part's position is parts_.size() before the push, matching its index entry; an
    // existing name keeps its spelling and position.
    const auto [at, fresh] = index_.emplace(opc::foldedName(name), parts_.size());
    if (fresh) parts_.push_back({name, {}});
    return parts_[at->second];
}

void OpcPackage::put(const std::string& name, std::string bytes)
{
    OpcPart& part = slot(name);
    part.bytes = std::move(bytes);
    // Clears the flag so a part earlier put as a deflate stream is compressed normally.
    part.deflated = false;
}

void OpcPackage::putDeflated(const std::string& name, std::string stream, std::uint32_t crc, std::uint64_t size)
{
    OpcPart& part = slot(name);
    part.bytes = std::move(stream);
    part.deflated = true;
    part.crc = crc;
    part.size = size;
}

void OpcPackage::remove(std::string_view name)
{
    const auto found = index_.find(opc::foldedName(name));
    if (found == index_.end()) return;
    // Erasing shifts every later part down one place, so the whole map is rebuilt.
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(found->second));
    reindex();
}

void OpcPackage::reindex()
{
    index_.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i) index_.emplace(opc::foldedName(parts_[i].name), i);
}

namespace opc {

std::string relationshipsPartName(std::string_view partName)
{
    // "word/document.xml" gives "word/_rels/document.xml.rels", and "" gives "_rels/.rels".
    const std::size_t slash = partName.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target)
{
    std::string path;
    // A leading slash names the part from the package root; any other target is relative to the
    // source part's folder.
    if (!target.empty() && target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        path = (slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash + 1))) +
               std::string(target);
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The loop runs up to and including the end so the segment after the last slash is read; ".."
    // drops the previous segment (nothing at the root), and "." and empty segments are dropped.
    // "word/document.xml" with "../media/a.png" gives "media/a.png".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& segment : segments) {
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

std::string extension(std::string_view partName)
{
    const std::size_t dot = partName.rfind('.');
    const std::size_t slash = partName.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return foldedName(partName.substr(dot + 1));
}

bool xmlPart(std::string_view partName)
{
    const std::string ext = extension(partName);
    return ext == "xml" || ext == "rels";
}

std::string foldedName(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        // Only ASCII A to Z change; the bytes of other UTF-8 characters stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

} // namespace opc
