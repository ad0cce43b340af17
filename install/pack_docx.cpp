// Build tool: packs a Word template from its readable sources.
//
//   pack_docx OUTPUT COMMON_DIR SOURCE_DIR
//
// The files under COMMON_DIR and then those under SOURCE_DIR (a file of the
// same relative name replaces the common one) become the parts of the .docx
// OUTPUT: zip entries named by their paths, [Content_Types].xml first and
// the rest in name order, deflated, with one fixed time stamp, so that the
// same sources give the same bytes. Every .xml and .rels part must be
// well-formed XML. OUTPUT is written under a temporary name and renamed
// when whole.

#include <pugixml.hpp>
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kContentTypes = "[Content_Types].xml";

// Every entry's time: 1 January 2024.
constexpr std::time_t kStamp = 1704067200;

bool readFile(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool collect(const fs::path& folder, std::map<std::string, std::string>& parts)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; it != end && !error; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (!readFile(it->path(), parts[name])) {
            std::cerr << it->path().string() << ": cannot read\n";
            return false;
        }
    }
    if (error) std::cerr << folder.string() << ": " << error.message() << "\n";
    return !error;
}

bool wellFormed(const std::string& name, const std::string& bytes)
{
    const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
    if (!xml) return true;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) std::cerr << name << ": byte " << result.offset << ": " << result.description() << "\n";
    return static_cast<bool>(result);
}

bool add(zip_t* archive, const std::string& name, const std::string& bytes)
{
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kStamp, 0) == 0 &&
           zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: pack_docx OUTPUT COMMON_DIR SOURCE_DIR\n";
        return 2;
    }
    const fs::path output = argv[1];
    std::map<std::string, std::string> parts;
    if (!collect(argv[2], parts) || !collect(argv[3], parts)) return 1;
    if (!parts.count(kContentTypes)) {
        std::cerr << argv[3] << ": no " << kContentTypes << "\n";
        return 1;
    }
    bool sound = true;
    for (const auto& [name, bytes] : parts) sound = wellFormed(name, bytes) && sound;
    if (!sound) return 1;

    const fs::path partial = output.string() + ".partial";
    std::error_code error;
    fs::create_directories(output.parent_path(), error);
    int code = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        std::cerr << partial.string() << ": cannot create\n";
        return 1;
    }
    bool added = add(archive, kContentTypes, parts[kContentTypes]);
    for (const auto& [name, bytes] : parts) {
        if (name != kContentTypes) added = added && add(archive, name, bytes);
    }
    if (!added || zip_close(archive) != 0) {
        std::cerr << partial.string() << ": " << zip_strerror(archive) << "\n";
        zip_discard(archive);
        std::remove(partial.c_str());
        return 1;
    }
    fs::rename(partial, output, error);
    if (error) {
        std::cerr << output.string() << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
