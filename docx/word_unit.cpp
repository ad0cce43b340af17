/*
 * Runs the Word-style routines on the in-memory document engine. The document routines do their
 * work inside guarded, which turns any exception into a false result, a Failed flag and a CP1251
 * ErrMsg. Documents come from WordDocument::open, pass makeOutput and join
 * TWordApplication::Documents. WordCloseAllDocuments saves them and moves them to Closed, where
 * WordOpenDocument finds them again; WordQuit saves those still open under docs::unfinishedName.
 * Search and replacement texts are turned from CP1251 into code points before MainStory sees them.
 * Ranges carry the story version they were made at, so requireCurrent can refuse them later.
 */
#include "docx/word_unit.h"

#include "text/cp1251.h"
#include "docx/document_error.h"
#include "docx/document_viewer.h"
#include "docx/file_bytes.h"
#include "docx/word_pictures.h"
#include "docx/word_tables.h"
#include "docx/xml_clone.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <new>
#include <optional>

namespace {

// Replacement texts of 240 characters or more go in pieces of 200.
constexpr std::size_t kLongText = 240;
// SplitReplaceText cuts at kPiece, so a 240-character text becomes a 200-character piece and a
// 40-character one; texts under kLongText go whole.
constexpr std::size_t kPiece = 200;

// Chooses the text by the exception's dynamic type: bad_alloc gets a fixed out-of-memory message,
// a DocumentError passes its own docs::cp text unchanged, and any other exception is prefixed as
// internal.
std::string messageOf(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) return docs::cp("Недостаточно памяти.");
    if (dynamic_cast<const DocumentError*>(&e)) return e.what();
    return docs::cp("Внутренняя ошибка: ") + e.what();
}

// Runs `body`; a failure goes to ErrMsg (and Failed) and gives false.
template <typename Body>
bool guarded(bool* Failed, std::string& ErrMsg, Body body)
{
    // Failed is cleared first, so a caller reusing the flag sees false after a success; nullptr
    // suits routines that report only through the result and ErrMsg.
    if (Failed) *Failed = false;
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ErrMsg = messageOf(e);
    } catch (...) {
        ErrMsg = docs::cp("Непредвиденная ошибка.");
    }
    if (Failed) *Failed = true;
    return false;
}

// Throws inside guarded for an empty reference, so a routine called without a document fails with
// a message instead of dereferencing null.
WordDocument& documentOf(const TWordDocumentRef& Doc)
{
    if (!Doc) throw DocumentError(docs::cp("Документ не открыт."));
    return *Doc;
}

// Code points of a CP1251 search text.
std::u32string searchText(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    // Each byte gives exactly one code point, so the pattern has as many characters as the text
    // has bytes; unlike insertedText, nothing is filtered.
    for (char c : text) out += cp1251::toUnicode(static_cast<unsigned char>(c));
    return out;
}

// Code points of a CP1251 replacement text as it may go into the document:
// tabs stay, CR and LF become line breaks (CR LF comes joined, see
// joinedLineEnds), other control characters (and the code page's unassigned
// byte) are dropped.
std::u32string insertedText(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\t') {
            out += MainStory::Tab;
        } else if (byte == '\r' || byte == '\n') {
            out += MainStory::LineBreak;
        } else if (byte >= 0x20 && byte != 0x7F && byte != 0x98) {
            out += cp1251::toUnicode(byte);
        }
    }
    return out;
}

// The text with each CR LF as a single LF: a line end stays one break also
// where the pieces of a long text would cut it in two.
std::string joinedLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR is skipped and its LF kept, so "a\r\nb" becomes "a\nb". Without this,
        // insertedText would make two line breaks of one line end. A lone CR, or a CR at the very
        // end, stays and becomes a break of its own.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// One Execute of Word's find and replace over the whole main story: the first
// occurrence, or every occurrence left to right.
bool findAndReplace(WordDocument& document, const std::string& findText, std::string_view replaceText,
                    bool matchCase, bool all)
{
    MainStory& story = document.story();
    const std::u32string pattern = searchText(findText);
    const std::u32string replacement = insertedText(replaceText);
    bool found = false;
    // With all, replaceAll rewrites every match in one call; otherwise find searches from the
    // story's start ({}) to its end and only the first match is replaced.
    if (all) {
        found = story.replaceAll(pattern, matchCase, replacement);
    } else if (const std::optional<StoryMatch> match = story.find(pattern, matchCase, {}, story.end())) {
        story.replace(*match, replacement);
        found = true;
    }
    // Only a change marks the document, and WordCloseAllDocuments and WordQuit save only modified
    // documents.
    if (found) document.setModified();
    return found;
}

void requireCurrent(const TWordRangeRef& range)
{
    // A range records story().version() when it is made; a different current version means its
    // positions may no longer name the same text.
    if (!range || !range->Doc) throw DocumentError(docs::cp("Диапазон не задан."));
    if (range->Version != range->Doc->story().version()) {
        throw DocumentError(docs::cp("Диапазон больше не существует: документ изменился."));
    }
}

// Word's InsertBreak(page break) on a range: a collapsed range gets the break
// at its place, a wider one is replaced by it; the range then stands behind it.
void insertPageBreak(TWordRange& range)
{
    MainStory& story = range.Doc->story();
    StoryPosition at = range.Start;
    // Only a stretch inside one paragraph is deleted first; a collapsed range, or one ending in
    // another paragraph, keeps its text and the break goes at Start.
    if (range.End.paragraph == at.paragraph && range.End.offset > at.offset) {
        // replace returns the position where the removed text stood, which becomes the break's
        // place.
        at = story.replace({at.paragraph, at.offset, range.End.offset}, std::u32string());
    }
    range.Start = range.End = story.insertPageBreak(at);
    range.Doc->setModified();
}

void requireApplication(const TWordApplicationRef& App)
{
    if (!App) throw DocumentError(docs::cp("Приложение для документов не запущено."));
}

// Makes the template document `read` the output: checks that the output can
// be written under its name, renames the document and opens it in App.
void makeOutput(TWordApplication& App, const TWordDocumentRef& read, const std::string& OutFile)
{
    const std::string& templateFile = documentOf(read).fileName();
    std::error_code error;
    // With an error_code, equivalent does not throw; when the output does not exist yet it gives
    // false, so only an existing file that is the template itself, however its path is spelled, is
    // refused here.
    if (std::filesystem::equivalent(docs::systemPath(templateFile), docs::systemPath(OutFile), error)) {
        throw DocumentError(docs::cp("Документ нельзя сохранить поверх шаблона ") + docs::quoted(templateFile) + ".");
    }
    docs::checkWritable(OutFile);
    // The rename comes only after checkWritable, so a failed check leaves the document under the
    // template's name.
    read->rename(OutFile);
    // The document joins Documents only after every check has passed, so WordCloseAllDocuments
    // never writes one that failed here.
    App.Documents.push_back(read);
}

} // namespace

namespace docs {

std::string unfinishedName(const std::string& fileName)
{
    // Only '/' counts as a separator. A dot right after the last slash begins the name and is no
    // extension, so "out/report.docx" gets the suffix before ".docx", while "out/.profile" and
    // "out/report" get it at the end.
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::size_t at = extension ? dot : fileName.size();
    return fileName.substr(0, at) + cp(" (не завершен)") + fileName.substr(at);
}

} // namespace docs

TWordApplicationRef CreateWordApplication()
{
    // An allocation failure gives an empty reference instead of an exception, and WordConnect
    // turns that into false.
    try {
        return std::make_shared<TWordApplication>();
    } catch (...) {
        return {};
    }
}

bool WordConnect(TWordApplicationRef& App)
{
    // An existing application is kept, so repeated calls reuse it.
    if (!App) App = CreateWordApplication();
    return App != nullptr;
}

void WordCreateFromTemplate(const TWordApplicationRef& App, const std::string& Template, const std::string& OutFile,
                            bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc)
{
    // The document is built in a local and given to Doc only on success, so a failure after open
    // leaves Doc empty rather than holding a document that never became the output.
    TWordDocumentRef created;
    const bool ok = guarded(&Failed, ErrMsg, [&]() {
        requireApplication(App);
        created = WordDocument::open(Template);
        makeOutput(*App, created, OutFile);
    });
    if (ok) {
        Doc = created;
    } else {
        Doc.reset();
    }
}

void WordReadTemplate(const std::string& Template, bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc)
{
    TWordDocumentRef read;
    // Doc is assigned either way; read stays empty when open threw, which gives the empty Doc on
    // failure.
    guarded(&Failed, ErrMsg, [&]() { read = WordDocument::open(Template); });
    Doc = read;
}

void WordCreateFromTemplate(const TWordApplicationRef& App, const TWordDocumentRef& Read, const std::string& OutFile,
                            bool& Failed, std::string& ErrMsg, TWordDocumentRef& Doc)
{
    const bool ok = guarded(&Failed, ErrMsg, [&]() {
        requireApplication(App);
        makeOutput(*App, Read, OutFile);
    });
    if (ok) {
        // Doc may be the same reference as Read, so it is written only after makeOutput has used
        // Read; the output is Read itself, renamed.
        Doc = Read;
    } else {
        Doc.reset();
    }
}

// Every piece but the last ends with ReplaceMarker, so replacing one piece leaves a marker where
// the next will go: 450 bytes give 200 plus marker, 200 plus marker, and 50. An empty S still
// gives one empty piece, because the do-while runs once.
std::vector<std::string> SplitReplaceText(const std::string& S)
{
    std::vector<std::string> pieces;
    std::size_t at = 0;
    do {
        std::string piece = S.substr(at, kPiece);
        at += piece.size();
        if (at < S.size()) piece += ReplaceMarker;
        pieces.push_back(std::move(piece));
    } while (at < S.size());
    return pieces;
}

bool WordReplaceText(const TWordDocumentRef& Doc, const std::string& FindText, const std::string& ReplaceText,
                     bool MatchCase, int Count, bool& Failed, std::string& ErrMsg)
{
    return guarded(&Failed, ErrMsg, [&]() {
        // Count 0 does nothing and counts as success.
        if (Count == 0) return;
        WordDocument& document = documentOf(Doc);
        const bool all = Count < 0;
        if (all) Count = INT_MAX;
        const std::string value = joinedLineEnds(ReplaceText);
        const std::vector<std::string> pieces =
            value.size() >= kLongText ? SplitReplaceText(value) : std::vector<std::string>{value};
        int passes = 0;
        bool found = false;
        // The first piece replaces FindText and each later piece replaces the marker the previous
        // one left. With all, each replaceAll rewrites every marker at once, so every occurrence
        // grows in step and one pass is enough. Otherwise Count 3 runs up to three
        // first-occurrence passes. found holds the last piece's result, so a pass that finds
        // nothing ends the loop.
        do {
            std::string search = FindText;
            for (const std::string& piece : pieces) {
                found = findAndReplace(document, search, piece, MatchCase, all);
                search = ReplaceMarker;
            }
            ++passes;
        } while (found && passes < Count && !all);
    });
}

bool WordDuplicateTableRow(const TWordDocumentRef& Doc, int TableIndex, int RowIndex, int Count, bool& Failed,
                           std::string& ErrMsg)
{
    // Tables and rows are numbered as in word_tables.h; documentOf runs inside the lambda, so an
    // empty Doc is reported like any other failure.
    return guarded(&Failed, ErrMsg,
                   [&]() { docs::duplicateTableRow(documentOf(Doc), TableIndex, RowIndex, Count); });
}

bool WordDeleteTableRow(const TWordDocumentRef& Doc, int TableIndex, int RowIndex, bool& Failed,
                        std::string& ErrMsg)
{
    return guarded(&Failed, ErrMsg, [&]() { docs::deleteTableRow(documentOf(Doc), TableIndex, RowIndex); });
}

bool WordReplaceShapeWithPicture(const TWordDocumentRef& Doc, int ShapeIndex, const std::string& FileName,
                                 bool& Failed, std::string& ErrMsg)
{
    return guarded(&Failed, ErrMsg,
                   [&]() { docs::replaceShapeWithPicture(documentOf(Doc), ShapeIndex, FileName); });
}

bool WordDeleteShape(const TWordDocumentRef& Doc, int ShapeIndex, bool& Failed, std::string& ErrMsg)
{
    return guarded(&Failed, ErrMsg, [&]() { docs::deleteShape(documentOf(Doc), ShapeIndex); });
}

bool WordDuplicateParagraph(const TWordDocumentRef& Doc, const std::string& Text, bool MatchCase, int Copies,
                            std::string& ErrMsg)
{
    return guarded(nullptr, ErrMsg, [&]() {
        WordDocument& document = documentOf(Doc);
        MainStory& story = document.story();
        const std::optional<StoryMatch> match = story.find(searchText(Text), MatchCase, {}, story.end());
        // A missing text or Copies <= 0 changes nothing and still succeeds; Failed is not reported
        // by this routine.
        if (!match || Copies <= 0) return;
        const pugi::xml_node paragraph = story.paragraphNode(match->paragraph);
        const pugi::xml_node first = docs::pasteBefore(paragraph, paragraph, document);
        // Every copy is pasted right before the original, so the copies stack up ahead of it; the
        // last one pasted is the original's previous sibling.
        for (int i = 1; i < Copies; ++i) docs::pasteBefore(paragraph, paragraph, document);
        // The story is told which run of new blocks now precedes the matched paragraph, from the
        // first copy to that previous sibling.
        story.blocksInserted(match->paragraph, first, paragraph.previous_sibling());
        document.setModified();
    });
}

void WordFindParagraph(const TWordDocumentRef& Doc, const std::string& Text, bool MatchCase, bool& Failed,
                       std::string& ErrMsg, TWordRangeRef& Para)
{
    TWordRangeRef found;
    const bool ok = guarded(&Failed, ErrMsg, [&]() {
        MainStory& story = documentOf(Doc).story();
        const std::optional<StoryMatch> match = story.find(searchText(Text), MatchCase, {}, story.end());
        if (!match) return;
        const std::size_t p = match->paragraph;
        // The range spans the whole paragraph of the first match, from offset 0 to
        // paragraphLength. With no match ok is still true and Para is empty, so only Failed tells
        // a failure from "not found".
        found = std::make_shared<TWordRange>(TWordRange{Doc, story.version(), {p, 0}, {p, story.paragraphLength(p)}});
    });
    Para = ok ? found : TWordRangeRef();
}

bool WordCopyTableToMarker(const TWordDocumentRef& Doc, int TableIndex, const std::string& Marker, int Count,
                           std::string& ErrMsg)
{
    return guarded(nullptr, ErrMsg, [&]() {
        WordDocument& document = documentOf(Doc);
        pugi::xml_document copy;
        // The table is copied once into a separate xml_document, so every paste takes the same
        // content while the document changes around the original.
        copy.append_copy(docs::tableAt(document, TableIndex));
        MainStory& story = document.story();
        const std::u32string pattern = searchText(Marker);
        for (int i = 0; i < Count; ++i) {
            // Each pass finds the first marker still left, ignoring case, and the table copy takes
            // its place. The loop stops early when none is left, and Count <= 0 pastes nothing.
            const std::optional<StoryMatch> match = story.find(pattern, false, {}, story.end());
            if (!match) return;
            docs::pasteTable(document, copy.first_child(), *match);
        }
    });
}

void WordFindInRange(const TWordRangeRef& Range, const std::string& Text, bool MatchCase, bool& Failed,
                     std::string& ErrMsg, TWordRangeRef& Found)
{
    TWordRangeRef found;
    const bool ok = guarded(&Failed, ErrMsg, [&]() {
        // The search stays between Range's Start and End.
        requireCurrent(Range);
        const std::optional<StoryMatch> match =
            Range->Doc->story().find(searchText(Text), MatchCase, Range->Start, Range->End);
        if (!match) return;
        // The same TWordRange object is narrowed to the match and returned, so Range and Found
        // share it. Its Version is not renewed. With no match, Range is unchanged and Found is
        // empty.
        Range->Start = {match->paragraph, match->start};
        Range->End = {match->paragraph, match->end};
        found = Range;
    });
    Found = ok ? found : TWordRangeRef();
}

bool WordInsertPageBreaks(const TWordDocumentRef& Doc, const std::string& Text, int Count, int Mode, bool& Failed,
                          std::string& ErrMsg)
{
    return guarded(&Failed, ErrMsg, [&]() {
        if (Count == 0) return;
        if (Count < 0) Count = INT_MAX;
        MainStory& story = documentOf(Doc).story();
        // WordFindInRange narrows and returns this same object, so found is range, and
        // insertPageBreak and the updates below all move one search window.
        const auto range = std::make_shared<TWordRange>(TWordRange{Doc, story.version(), {}, story.end()});
        const auto search = [&]() {
            bool failed = false;
            std::string message;
            TWordRangeRef found;
            WordFindInRange(range, Text, false, failed, message, found);
            if (failed) throw DocumentError(message);
            return found;
        };
        int handled = 0;
        TWordRangeRef found;
        do {
            found = search();
            if (found) {
                // Mode 1 collapses to the text's start, putting the break before it; Mode 2
                // collapses to its end, putting the break after it; any other Mode replaces the
                // text with the break.
                if (Mode == 1) found->End = found->Start;
                if (Mode == 2) found->Start = found->End;
                insertPageBreak(*found);
                // In Mode 1 the text now follows the break at the window's start. The second
                // search finds it and the window moves past it; without that, the next pass would
                // find the same text and add another break before it.
                if (Mode == 1) {
                    range->End = story.end();
                    if (!search()) {
                        throw DocumentError(docs::cp("Текст ") + docs::quoted(Text) +
                                            docs::cp(" не найден после вставленного разрыва страницы."));
                    }
                    range->Start = range->End;
                }
                range->Start = range->End;
                range->End = story.end();
            }
            // Passes are counted, the last one that finds nothing included; a negative Count was
            // raised to INT_MAX, so in effect only running out of matches stops the loop.
            ++handled;
        } while (found && handled < Count);
    });
}

bool WordCloseAllDocuments(const TWordApplicationRef& App, std::string& ErrMsg)
{
    return guarded(nullptr, ErrMsg, [&]() {
        requireApplication(App);
        while (!App->Documents.empty()) {
            // Documents leave from the front, and each is saved only when modified. A save that
            // throws stops the loop, leaving that document first in Documents and the later ones
            // unsaved.
            if (App->Documents.front()->modified()) App->Documents.front()->save();
            App->Closed.push_back(App->Documents.front());
            App->Documents.erase(App->Documents.begin());
        }
    });
}

TWordDocumentRef WordOpenDocument(const TWordApplicationRef& App, const std::string& FileName, bool& Failed,
                                  std::string& ErrMsg)
{
    TWordDocumentRef opened;
    const bool ok = guarded(&Failed, ErrMsg, [&]() {
        requireApplication(App);
        const auto closed = std::find_if(App->Closed.begin(), App->Closed.end(),
                                         [&](const TWordDocumentRef& d) { return d->fileName() == FileName; });
        // A document closed earlier in this application is reused when its file name matches
        // exactly; otherwise the file is read again.
        opened = closed != App->Closed.end() ? *closed : TWordDocumentRef(WordDocument::open(FileName));
        TDocumentViewer* viewer = DocumentViewer();
        // The viewer must show the file before the document joins Documents, so a failed show
        // leaves Documents unchanged.
        if (!viewer || !viewer->Show(FileName)) {
            throw DocumentError(ViewerFailureText(FileName));
        }
        App->Documents.push_back(opened);
    });
    return ok ? opened : TWordDocumentRef();
}

bool WordQuit(TWordApplicationRef& App, std::string& ErrMsg)
{
    // With no application there is nothing to save, which counts as success.
    if (!App) return true;
    bool saved = true;
    for (const TWordDocumentRef& document : App->Documents) {
        std::string message;
        // Each document gets its own guarded save, so one failure does not stop the others; only
        // the first failure's message is kept, and unmodified documents are not written.
        if (!guarded(nullptr, message, [&]() {
                if (document->modified()) document->saveAs(docs::unfinishedName(document->fileName()));
            }) && saved) {
            ErrMsg = message;
            saved = false;
        }
    }
    App.reset();
    return saved;
}
