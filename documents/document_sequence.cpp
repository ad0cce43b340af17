#include "documents/document_sequence.h"

#include "docx/document_error.h"
#include "docx/file_bytes.h"
#include "documents/file_unit.h"
#include "shell/message_box.h"
#include "shell/text_boundary.h"
#include "text/file_texts.h"

#include <sys/stat.h>

#include <stdexcept>

namespace docs {
namespace {

std::string withLine(std::string message, const std::string& line)
{
    if (!line.empty()) message += "\n" + line;
    return message;
}

// What a failed document says of an earlier file of its name, which no
// failure replaces.
std::string earlierKept(const std::string& output)
{
    struct stat st;
    if (stat(systemPath(output).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    return ru("Прежний файл ") + quoted(output) + ru(" не изменен.");
}

} // namespace

DocumentSequence::~DocumentSequence()
{
    // every path below has saved, discarded or handed the output over; this
    // keeps what an exception left open
    try {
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
    if (!application_ || application_->Documents.empty()) {
        discard();
        return {};
    }
    const std::string output = application_->Documents.front()->fileName();
    std::string error;
    const std::string note =
        WordQuit(application_, error)
            ? ru("Документ не завершен; заполненная часть сохранена в файле ") + quoted(unfinishedName(output)) + "."
            : ru("Документ не завершен, и заполненную часть сохранить не удалось. ") + error;
    return withLine(note, earlierKept(output));
}

void DocumentSequence::handle(const std::function<void()>& command)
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
    ShowError(withLine(message, keepUnfinished()));
}

void DocumentSequence::makeFolder(const std::string& Folder)
{
    folder_ = Folder;
    folderError_ = ForceDirsError(Folder);
}

void DocumentSequence::produce(const std::string& Template, const std::string& Output, const std::string& Question,
                               const std::function<void(DocumentFill&)>& fill, const TemplateNeeds& needs)
{
    if (!WordConnect(application_)) {
        ShowError(ru("Не могу загузить Word"));
        return;
    }
    bool failed = false;
    std::string message;
    TWordDocumentRef document;
    // read once: the marker check looks into what the output is made of
    WordReadTemplate(Template, failed, message, document);
    if (!failed) {
        if (const std::string lacking = lackingMarker(*document, needs); !lacking.empty()) {
            discard();
            ShowError(lacking);
            return;
        }
        WordCreateFromTemplate(application_, document, Output, failed, message, document);
    }
    if (failed) {
        discard();
        if (folderError_ != 0 && !DirExists(folder_)) {
            message = withLine(message, ru("Папку ") + quoted(folder_) + ru(" создать не удалось: ") +
                                            filetext::systemReason(folderError_) + ".");
        }
        ShowError(withLine(message, earlierKept(Output)));
        return;
    }
    DocumentFill filling(document);
    try {
        fill(filling);
    } catch (const std::exception& e) {
        throw std::runtime_error(withLine(e.what(), keepUnfinished()));
    } catch (...) {
        throw std::runtime_error(withLine(ru("Непредвиденная ошибка."), keepUnfinished()));
    }
    if (!WordCloseAllDocuments(application_, message)) {
        discard();   // complete, but not saved: nothing else is written
        ShowError(withLine(message, earlierKept(Output)));
        return;
    }
    if (msgbox::windowBox(owner_, Question, ru("Внимание"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        discard();
        return;
    }
    WordOpenDocument(application_, Output, failed, message);
    // the finished document belongs to the user from here on
    application_.reset();
    if (failed) ShowError(message);
}

} // namespace docs
