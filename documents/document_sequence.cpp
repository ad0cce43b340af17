/*
 * Runs a document command and produces its Word file. handle wraps run, which catches any
 * exception and rethrows it as a std::runtime_error carrying stopNote's lines. produce drives the
 * application from the open-elsewhere check to the closing question. application_ is the shared
 * state: each exit of produce discards it, saves what was filled into the unfinished file, or
 * resets it after handing the document to the user. output_ is set by setOutput or produce and
 * cleared by stopNote, so the earlier-file line is added at most once.
 */
#include "documents/document_sequence.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "documents/file_unit.h"
#include "documents/office_lock.h"
#include "shell/message_box.h"
#include "shell/text_boundary.h"
#include "text/file_texts.h"

#include <sys/stat.h>

#include <stdexcept>
#include <utility>

namespace docs {
namespace {

std::string withLine(std::string message, const std::string& line)
{
    // The newline is added only when both parts have text, so an empty message or an empty line
    // adds no blank line.
    if (!line.empty()) message += (message.empty() ? "" : "\n") + line;
    return message;
}

// What a failed document says of an earlier file of its name, which no
// failure replaces.
std::string earlierKept(const std::string& output)
{
    struct stat st;
    // No file of that name, or a folder in its place, means there is no earlier document to
    // report.
    if (stat(systemPath(output).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    return ru("Прежний файл ") + quoted(output) + ru(" не изменен.");
}

} // namespace

DocumentSequence::~DocumentSequence()
{
    // every path below has saved, discarded or handed the output over; this
    // keeps what an exception left open
    try {
        // If keepUnfinished throws, the fallback only drops the application, so no exception
        // leaves the destructor through it.
        keepUnfinished();
    } catch (...) {
        discard();
    }
}

void DocumentSequence::discard()
{
    application_.reset();
}

std::string DocumentSequence::keepUnfinished()
{
    // Nothing open means nothing to save and nothing for the message to add.
    if (!application_ || application_->Documents.empty()) {
        discard();
        return {};
    }
    // The first open document is the output; the message names the saved part by unfinishedName of
    // that document's file name.
    const std::string output = application_->Documents.front()->fileName();
    std::string error;
    return WordQuit(application_, error)
               ? ru("Документ не завершен; заполненная часть сохранена в файле ") + quoted(unfinishedName(output)) + "."
               : ru("Документ не завершен, и заполненную часть сохранить не удалось. ") + error;
}

std::string DocumentSequence::stopNote()
{
    const std::string unfinished = keepUnfinished();
    // exchange clears output_, so a later stop of the same sequence, for instance run after a
    // failed fill in produce, adds no second earlier-file line.
    const std::string output = std::exchange(output_, std::string());
    return withLine(unfinished, output.empty() ? std::string() : earlierKept(output));
}

void DocumentSequence::run(const std::function<void()>& command)
{
    std::string message;
    try {
        command();
        return;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = ru("Непредвиденная ошибка.");
    }
    // The command's own message comes first and the notes of the stop after it.
    throw std::runtime_error(withLine(message, stopNote()));
}

void DocumentSequence::handle(const std::function<void()>& command)
{
    try {
        run(command);
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void DocumentSequence::makeFolder(const std::string& Folder)
{
    folder_ = Folder;
    // The error is kept rather than shown; produce adds its reason only when the save fails and
    // the folder is still missing.
    folderError_ = ForceDirsError(Folder);
}

void DocumentSequence::produce(const std::string& Template, const std::string& Output, const std::string& Question,
                               const std::function<void(DocumentFill&)>& fill, const TemplateNeeds& needs)
{
    output_ = Output;
    // Checked before the application is started, so a stop here writes nothing and has nothing to
    // discard.
    if (const std::string open = openElsewhere(Output); !open.empty()) {
        ShowError(withLine(open, stopNote()));
        return;
    }
    if (!WordConnect(application_)) {
        ShowError(withLine(ru("Не могу загузить Word"), stopNote()));
        return;
    }
    bool failed = false;
    std::string message;
    TWordDocumentRef document;
    // read once: the marker check looks into what the output is made of
    WordReadTemplate(Template, failed, message, document);
    if (!failed) {
        // discard is needed because the application is already running, though no output exists
        // yet.
        if (const std::string lacking = lackingMarker(*document, needs); !lacking.empty()) {
            discard();
            ShowError(withLine(lacking, stopNote()));
            return;
        }
        WordCreateFromTemplate(application_, document, Output, failed, message, document);
    }
    if (failed) {
        discard();
        // The folder's reason is added only when the folder still does not exist, so a save
        // failing for another cause is not blamed on it.
        if (folderError_ != 0 && !DirExists(folder_)) {
            message = withLine(message, ru("Папку ") + quoted(folder_) + ru(" создать не удалось: ") +
                                            filetext::systemReason(folderError_) + ".");
        }
        ShowError(withLine(message, stopNote()));
        return;
    }
    DocumentFill filling(document);
    // A fill that throws leaves produce here through run, with the filled part saved and the
    // application ended by stopNote; the close and the question are then skipped.
    run([&] { fill(filling); });
    if (!WordCloseAllDocuments(application_, message)) {
        discard();   // complete, but not saved: nothing else is written
        ShowError(withLine(message, stopNote()));
        return;
    }
    // Any answer but Yes, closing the box included, ends the application; the saved file stays
    // under its name.
    if (msgbox::windowBox(owner_, Question, ru("Внимание"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        discard();
        return;
    }
    WordOpenDocument(application_, Output, failed, message);
    // the finished document belongs to the user from here on
    application_.reset();
    // The failure is shown after the reset, so the application is released whether or not the
    // viewer opened.
    if (failed) ShowError(message);
}

} // namespace docs
