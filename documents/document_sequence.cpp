#include "documents/document_sequence.h"

#include "shell/message_box.h"
#include "shell/text_boundary.h"

namespace docs {

DocumentSequence::~DocumentSequence()
{
    // every path below has quit or handed the document over already; this
    // only ends an application a command left behind
    std::string ignored;
    WordQuit(application_, ignored);
}

void DocumentSequence::quit()
{
    // where this is called, nothing is left to save or its failed save has
    // been told already
    std::string ignored;
    WordQuit(application_, ignored);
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
    // the output is saved as far as it was filled; a failure of that save is
    // told with the error that ended the command
    std::string saveError;
    if (!WordQuit(application_, saveError)) message += "\n" + saveError;
    ShowError(message);
}

void DocumentSequence::produce(const std::string& Template, const std::string& Output, const std::string& Question,
                               const std::function<void(DocumentFill&)>& fill, const TemplateNeeds& needs)
{
    if (!WordConnect(application_)) {
        ShowError(ru("Не могу загузить Word"));
        return;
    }
    if (const std::string lacking = lackingMarker(Template, needs); !lacking.empty()) {
        quit();
        ShowError(lacking);
        return;
    }
    bool failed = false;
    std::string message;
    TWordDocumentRef document;
    WordCreateFromTemplate(application_, Template, Output, failed, message, document);
    if (failed) {
        quit();
        ShowError(message);
        return;
    }
    DocumentFill filling(document);
    fill(filling);
    if (!WordCloseAllDocuments(application_, message)) {
        quit();   // the save that failed is told once
        ShowError(message);
        return;
    }
    if (msgbox::windowBox(owner_, Question, ru("Внимание"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        quit();
        return;
    }
    WordOpenDocument(application_, Output, failed, message);
    // the finished document belongs to the user from here on
    application_.reset();
    if (failed) ShowError(message);
}

} // namespace docs
