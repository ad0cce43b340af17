#pragma once
// The Word wrapper: the sixteen routines through which the document commands
// make their documents, WordDeleteShape, which gives up a picture frame
// whose picture cannot be had, and WordReadTemplate, which reads a template
// for a caller that looks into it before the output is made of it. They run
// on the program's own Office Open XML engine: the "application" holds the
// documents open in memory, a document is a .docx package, and closing a
// document writes it. No exception leaves these routines; they report
// failure by result, Failed and ErrMsg (CP1251 texts).
//
// A document made from a template takes its output's name at once, but is
// written under it only when it is closed: closing is the caller's word
// that the document is complete. One still open when the application quits
// (its filling stopped) is saved as far as it was filled under its
// unfinished name (docs::unfinishedName), so that a finished document of the
// output's name is never replaced by a half-filled one.

#include "docx/main_story.h"
#include "docx/word_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using TWordDocumentRef = std::shared_ptr<WordDocument>;  // empty: no document

struct TWordApplication {
    std::vector<TWordDocumentRef> Documents;  // open documents, in opening order
    // Documents that WordCloseAllDocuments saved and closed: WordOpenDocument
    // of one of their files takes it from here instead of reading the file
    // again, so that a finished document is shown whatever its size.
    std::vector<TWordDocumentRef> Closed;
};
using TWordApplicationRef = std::shared_ptr<TWordApplication>;  // empty: no application

// A stretch of a document's main story, as a search narrows it. A range is
// valid until paragraphs or tables are added to or removed from its document.
struct TWordRange {
    TWordDocumentRef Doc;
    std::uint64_t Version = 0;
    StoryPosition Start;
    StoryPosition End;
};
using TWordRangeRef = std::shared_ptr<TWordRange>;  // empty: no range

// Links the pieces of a long replacement text; never part of a template or value.
inline constexpr std::string_view ReplaceMarker = "><$$##veryreplace%%??@!#$@<>wdfew";

namespace docs {

// The name of a document whose filling did not finish: " (не завершен)"
// before the extension of `fileName` (CP1251; after it when there is none).
std::string unfinishedName(const std::string& fileName);

} // namespace docs

TWordApplicationRef CreateWordApplication();
bool WordConnect(TWordApplicationRef& App);
// Opens the template and makes sure that the output can be written under its
// name (its folder takes a new file, no folder stands in its place), so that
// an unreadable template or an output that cannot be saved fails here,
// before any filling. Writes nothing: the output is written when closed.
void WordCreateFromTemplate(const TWordApplicationRef& App, const std::string& Template, const std::string& OutFile,
                            bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc);
// Reads the template as WordCreateFromTemplate does (failing with the same
// message when it cannot be read) and makes nothing of it yet: the overload
// below makes the output of what was read, so that a caller that looks into
// the template first reads it once. Doc is empty on failure.
void WordReadTemplate(const std::string& Template, bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc);
// WordCreateFromTemplate of a template WordReadTemplate read: the same checks
// of the output; Doc is Read itself under the output's name, or empty on
// failure (Read may be Doc).
void WordCreateFromTemplate(const TWordApplicationRef& App, const TWordDocumentRef& Read, const std::string& OutFile,
                            bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc);
bool WordReplaceText(const TWordDocumentRef& Doc, const std::string& FindText, const std::string& ReplaceText,
                     bool MatchCase, int Count, bool& Failed, std::string& ErrMsg);
std::vector<std::string> SplitReplaceText(const std::string& S);
bool WordDuplicateTableRow(const TWordDocumentRef& Doc, int TableIndex, int RowIndex, int Count, bool& Failed,
                           std::string& ErrMsg);
bool WordDeleteTableRow(const TWordDocumentRef& Doc, int TableIndex, int RowIndex, bool& Failed,
                        std::string& ErrMsg);
bool WordReplaceShapeWithPicture(const TWordDocumentRef& Doc, int ShapeIndex, const std::string& FileName,
                                 bool& Failed, std::string& ErrMsg);
// Word's Shapes(ShapeIndex).Delete: removes the shape; with ShapeIndex 1 the
// frame of the first block not yet filled.
bool WordDeleteShape(const TWordDocumentRef& Doc, int ShapeIndex, bool& Failed, std::string& ErrMsg);
bool WordDuplicateParagraph(const TWordDocumentRef& Doc, const std::string& Text, bool MatchCase, int Copies,
                            std::string& ErrMsg);
void WordFindParagraph(const TWordDocumentRef& Doc, const std::string& Text, bool MatchCase, bool& Failed,
                       std::string& ErrMsg, TWordRangeRef& Para);
bool WordCopyTableToMarker(const TWordDocumentRef& Doc, int TableIndex, const std::string& Marker, int Count,
                           std::string& ErrMsg);
void WordFindInRange(const TWordRangeRef& Range, const std::string& Text, bool MatchCase, bool& Failed,
                     std::string& ErrMsg, TWordRangeRef& Found);
bool WordInsertPageBreaks(const TWordDocumentRef& Doc, const std::string& Text, int Count, int Mode, bool& Failed,
                          std::string& ErrMsg);
// Saves and closes every document, first to last, each under its name; a
// document that cannot be saved stays open, and the routine answers false
// with the reason in ErrMsg (a file of its name is then as it was).
bool WordCloseAllDocuments(const TWordApplicationRef& App, std::string& ErrMsg);
TWordDocumentRef WordOpenDocument(const TWordApplicationRef& App, const std::string& FileName, bool& Failed,
                                  std::string& ErrMsg);
// Saves every document still open that changed, under its unfinished name,
// and ends the application (App is emptied in any case); false with the
// reason of the first failed save in ErrMsg.
bool WordQuit(TWordApplicationRef& App, std::string& ErrMsg);
