#pragma once
// The document production sequence every document command follows, from
// the start of the documents' application to the closing question, and the
// exception handler of the order commands. A command makes one sequence per
// run; its own entry test, reads and paths come first (see the commands).
//
// produce(): starts the application ("Не могу загузить Word" when it cannot
// be started); checks that the template has the markers the command needs
// for this order (template_markers.h: when it lacks one, the message naming
// it goes to the common error box and no file is written); creates the
// output from the template, saved at once (when
// that fails: the engine's message naming the file, in the common error
// box); lets the command fill it; closes it with saving, and when that save
// fails shows why in the common error box and asks nothing; otherwise asks
// the command's closing question (a box owned by the command's window,
// caption "Внимание", Yes preselected). Yes hands the output to the
// desktop's viewer (a failure is shown with the engine's message); No quits.
//
// handle(): the handler of the seven order commands. An exception of the
// command quits the application, which saves the output as far as it was
// filled, and its message goes to the common error box.
//
// A sequence that ends while its output is open (an exception that leaves
// it outside handle()) saves the output as far as it was filled.

#include "documents/document_fill.h"
#include "documents/template_markers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

namespace docs {

class DocumentSequence {
public:
    explicit DocumentSequence(QWidget* owner) : owner_(owner) {}
    ~DocumentSequence();
    DocumentSequence(const DocumentSequence&) = delete;
    DocumentSequence& operator=(const DocumentSequence&) = delete;

    void handle(const std::function<void()>& command);

    // Template, Output: full paths; Question: the closing question (CP1251).
    void produce(const std::string& Template, const std::string& Output, const std::string& Question,
                 const std::function<void(DocumentFill&)>& fill, const TemplateNeeds& needs = {});

private:
    void quit();   // ends the application without telling a failed save

    QPointer<QWidget> owner_;
    TWordApplicationRef application_;
};

} // namespace docs
