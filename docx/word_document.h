#pragma once
// A Word document (.docx) open in memory: the package with every part kept
// as bytes, the main document part parsed, its relationships and the content
// types. Only WordprocessingML in the transitional namespace is accepted; its
// parts may use any prefixes and UTF-8 or UTF-16 (see xml_namespaces.h,
// xml_part.h). The other XML parts under word/ are parsed once at opening,
// for the drawing ids they use.
//
// Only parts named as XML (opc::xmlPart) are parsed, so that the package's
// limits on XML parts bound what the parsed forms cost: a main document part
// named otherwise is refused, and a notes part named otherwise counts as none.
//
// A document is always saved as a plain document: a template's content type
// becomes the document's, and a macro-enabled document or template loses its
// macros (the VBA project, its parts and its relationship).
//
// Footnotes and endnotes are read when a copy first needs them: a copied note
// reference gets a copy of its note, as a paste in Word makes one.

#include "docx/main_story.h"
#include "docx/opc_package.h"
#include "docx/xml_clone.h"
#include "docx/xml_part.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class WordDocument : public docs::CopyTarget {
public:
    // Reads the file (CP1251 name). Throws DocumentError with a Russian message.
    static std::unique_ptr<WordDocument> open(const std::string& fileName);
    // The same from the file's bytes.
    static std::unique_ptr<WordDocument> read(const std::string& bytes, const std::string& fileName);

    // Writes the document under a new name, which it keeps from then on.
    void saveAs(const std::string& fileName);
    // Takes a new name without writing anything: the next save writes the
    // document there (until then it counts as modified).
    void rename(const std::string& fileName);
    // Writes the document under its name.
    void save();
    // The package as it would be saved.
    std::string packageBytes();
    const std::string& fileName() const { return fileName_; }

    // Whether it changed since it was opened or last saved.
    bool modified() const { return modified_; }
    void setModified() { modified_ = true; }

    pugi::xml_node body();
    MainStory& story() { return *story_; }

    unsigned newDrawingId() override;
    std::optional<std::string> copyNote(docs::NoteKind kind, std::string_view id) override;

    // Adds a media part with its relationship from the main part (and a
    // content type for its extension when there is none); returns the
    // relationship id.
    std::string addMedia(const std::string& bytes, const std::string& extension, const std::string& contentType);

private:
    struct Notes {
        bool loaded = false;
        std::string partName;  // empty: the document has no such part
        docs::XmlPart part;
        long long lastId = 0;
        bool changed = false;
    };

    WordDocument() = default;
    void load(const std::string& bytes);
    void saveAsPlainDocument();
    void removeMacros();
    void collectDrawingIds(const pugi::xml_document& xml);
    void countExistingNames();
    Notes& notes(docs::NoteKind kind);

    std::string fileName_;
    OpcPackage package_;
    std::string mainPart_;
    std::string mainBytes_;  // the main part's bytes, which its parsed form points into
    docs::XmlPart main_;
    docs::XmlPart relationships_;
    docs::XmlPart contentTypes_;
    bool relationshipsChanged_ = false;
    bool contentTypesChanged_ = false;
    bool modified_ = false;
    std::unordered_set<unsigned> drawingIds_;
    unsigned lastDrawingId_ = 0;
    std::uint64_t nextMedia_ = 1;         // N of the next word/media/imageN
    std::uint64_t nextRelationship_ = 1;  // N of the next rIdN of the main part
    Notes footnotes_;
    Notes endnotes_;
    std::unique_ptr<MainStory> story_;
};
