#include "docx/opc_package.h"

#include "docx/document_error.h"

#include <zip.h>

#include <memory>

namespace {

bool sameAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Parts whose content is compressed already are stored as they are.
bool storedUncompressed(std::string_view name)
{
    const std::string ext = opc::extension(name);
    return ext == "png" || ext == "jpeg" || ext == "jpg" || ext == "gif";
}

} // namespace

OpcPackage OpcPackage::read(const std::string& bytes, const std::string& displayName)
{
    auto notPackage = [&]() {
        return DocumentError(docs::cp("Файл ") + docs::quoted(displayName) +
                             docs::cp(" не является документом Word (.docx) или поврежден."));
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw notPackage();
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        throw notPackage();
    }
    OpcPackage package;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) throw notPackage();
        std::string name = st.name ? st.name : "";
        if (name.empty() || name.back() == '/') continue;
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!file) throw notPackage();
        std::string content;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                throw notPackage();
            }
            if (n == 0) break;
            content.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        if (!name.empty() && name.front() == '/') name.erase(0, 1);
        package.parts_.push_back({std::move(name), std::move(content)});
    }
    return package;
}

std::string OpcPackage::write() const
{
    auto failed = []() { return DocumentError(docs::cp("Не удалось упаковать документ.")); };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw failed();
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        throw failed();
    }
    zip_source_keep(buffer);
    for (const OpcPart& part : parts_) {
        zip_source_t* data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data) zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            throw failed();
        }
        // The fastest deflate level: document XML still shrinks about thirty times.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 storedUncompressed(part.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw failed();
    }
    std::string out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        throw failed();
    }
    out.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t n = zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw failed();
    return out;
}

const std::string* OpcPackage::find(std::string_view name) const
{
    for (const OpcPart& part : parts_) {
        if (part.name == name) return &part.bytes;
    }
    for (const OpcPart& part : parts_) {
        if (sameAsciiCase(part.name, name)) return &part.bytes;
    }
    return nullptr;
}

void OpcPackage::put(const std::string& name, std::string bytes)
{
    for (OpcPart& part : parts_) {
        if (sameAsciiCase(part.name, name)) {
            part.bytes = std::move(bytes);
            return;
        }
    }
    parts_.push_back({name, std::move(bytes)});
}

namespace opc {

std::string relationshipsPartName(std::string_view partName)
{
    const std::size_t slash = partName.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target)
{
    std::string path;
    if (!target.empty() && target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        path = (slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash + 1))) +
               std::string(target);
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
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
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(partName.substr(dot + 1));
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return ext;
}

} // namespace opc
