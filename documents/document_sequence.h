#pragma once
// The document production sequence every document command follows, from
// the start of the documents' application to the closing question, and the
// exception handler of the order commands. A command makes one sequence per
// run; its own entry test, reads and paths come first (see the commands).
//
// produce(): first looks for the mark of another program that has a
// document of the output's name open (office_lock.h): when one stands, the
// command stops with the message naming it in the common error box before
// the template is read or anything is written (a file replaced under an
// office program leaves it showing the old one, which would be printed).
// It then starts the application ("Не могу загузить Word" when it cannot be
// started); reads the template once; checks that it has the markers the
// command needs for this order (template_markers.h: when it lacks one, the
// message naming it goes to the common error box and no file is written);
// creates the output of what was read (when the template cannot be read or
// the output could not be saved under its name: the engine's message naming
// the file, in the common error box); lets the command fill it; closes it, which
// writes it under its name, and when that save fails shows why in the common
// error box and asks nothing; otherwise asks the command's closing question
// (a box owned by the command's window,
// caption "Внимание", Yes preselected). Yes hands the output to the
// desktop's viewer (a failure is shown with the engine's message); No quits.
//
// The output takes its name only when it is complete and saved: until the
// close nothing is written under it, so a command that stops, before or
// while filling, or a final save that fails leaves an earlier document of
// that name as it was, and every message of a stop says so ("Прежний файл
// «…» не изменен.") once the sequence knows the output: from setOutput(),
// which a command calls as soon as it has the output's name, before the
// reads that may stop it (a position never priced), or else from
// produce(). A fill that stops with an exception saves what was filled
// under the unfinished name (docs::unfinishedName, " (не завершен)" before
// the extension) and passes the exception on with a line added that tells
// where the filled part is.
//
// makeFolder(): makes the output folder with its missing levels and goes on
// whether or not it could; when it could not, the message of the failed
// save adds why the folder was not made (a read-only disk, no permission).
//
// run(): runs the command; an exception leaves it as a std::runtime_error
// with those lines added (for the period reports, which have no handler).
// handle(): the handler of the seven order commands: run(), the message of
// an exception going to the common error box.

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

    void run(const std::function<void()>& command);
    void handle(const std::function<void()>& command);

    // Output: a full path (CP1251).
    void setOutput(const std::string& Output) { output_ = Output; }

    // Folder: a full path ending with "/".
    void makeFolder(const std::string& Folder);

    // Template, Output: full paths; Question: the closing question (CP1251).
    void produce(const std::string& Template, const std::string& Output, const std::string& Question,
                 const std::function<void(DocumentFill&)>& fill, const TemplateNeeds& needs = {});

private:
    std::string keepUnfinished();   // saves an output left open; what the message adds
    std::string stopNote();         // that and the earlier file's line, once
    void discard();                 // ends the application without saving

    QPointer<QWidget> owner_;
    TWordApplicationRef application_;
    std::string output_;
    std::string folder_;
    int folderError_ = 0;
};

} // namespace docs
