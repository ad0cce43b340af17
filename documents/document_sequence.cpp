#include "documents/document_sequence.h"

#include "shell/message_box.h"
#include "shell/text_boundary.h"

namespace docs {

DocumentSequence::~DocumentSequence()
{
    WordQuit(application_);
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
    WordQuit(application_);
    ShowError(message);
}

void DocumentSequence::produce(const std::string& Template, const std::string& Output, const std::string& Question,
                               const std::function<void(DocumentFill&)>& fill)
{
    if (!WordConnect(application_)) {
        ShowError(ru("Не могу загузить Word"));
        return;
    }
    bool failed = false;
    std::string message;
    TWordDocumentRef document;
    WordCreateFromTemplate(application_, Template, Output, failed, message, document);
    if (failed) {
        WordQuit(application_);
        ShowError(message);
        return;
    }
    DocumentFill filling(document);
    fill(filling);
    if (!WordCloseAllDocuments(application_, message)) {
        WordQuit(application_);
        ShowError(message);
        return;
    }
    if (msgbox::windowBox(owner_, Question, ru("Внимание"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        WordQuit(application_);
        return;
    }
    WordOpenDocument(application_, Output, failed, message);
    // the finished document belongs to the user from here on
    application_.reset();
    if (failed) ShowError(message);
}

} // namespace docs
