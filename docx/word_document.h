#pragma once
// A Word document (.docx) open in memory: the package with every part kept
// as bytes, the main document part parsed, its relationships and the content
// types. Only WordprocessingML in the transitional namespace is accepted.

#include "docx/main_story.h"
#include "docx/opc_package.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

class WordDocument {
public:
    // Reads the file (CP1251 name). Throws DocumentError with a Russian message.
    static std::unique_ptr<WordDocument> open(const std::string& fileName);

    // Writes the document under a new name, which it keeps from then on.
    void saveAs(const std::string& fileName);
    // Writes the document under its name.
    void save();
    const std::string& fileName() const { return fileName_; }

    // Whether it changed since it was opened or last saved.
    bool modified() const { return modified_; }
    void setModified() { modified_ = true; }

    pugi::xml_node body();
    MainStory& story() { return *story_; }

    // A drawing id not used anywhere in the document.
    unsigned newDrawingId() { return ++lastDrawingId_; }

    // Adds a media part with its relationship from the main part (and a
    // content type for its extension when there is none); returns the
    // relationship id.
    std::string addMedia(const std::string& bytes, const std::string& extension, const std::string& contentType);

    // Drawing ids of the pictures put in place of frames, in that order.
    std::vector<unsigned>& placedPictures() { return placedPictures_; }

private:
    WordDocument() = default;
    void load(const std::string& bytes);
    std::string packageBytes();

    std::string fileName_;
    OpcPackage package_;
    std::string mainPart_;
    pugi::xml_document main_;
    pugi::xml_document relationships_;
    pugi::xml_document contentTypes_;
    bool relationshipsChanged_ = false;
    bool contentTypesChanged_ = false;
    bool modified_ = false;
    unsigned lastDrawingId_ = 0;
    std::vector<unsigned> placedPictures_;
    std::unique_ptr<MainStory> story_;
};

namespace docs {

// Parse and save options of every XML part: whitespace-only text is kept and
// the part is written back as it was, without indentation.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
constexpr unsigned kSaveOptions = pugi::format_raw | pugi::format_no_declaration;

std::string serialize(const pugi::xml_document& xml);

} // namespace docs
