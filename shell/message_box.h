#pragma once
// Message boxes. Every box of the program goes through this seam: it takes
// the Windows flag values (calc/message_box.h: buttons, icon, default button,
// program-modal) and answers as the Windows box does (IDOK, IDYES, IDNO).
// The program shows Qt boxes with Russian button texts; tests install a
// responder that records each box and answers from a script.
// Texts and captions are CP1251.

#include "calc/formula/message_box.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

namespace msgbox {

enum class Kind {
    Window,       // owned by the asking window (the system's box with language 204)
    Application,  // the application object's box, modal to the whole program
};

struct Request {
    Kind kind = Kind::Window;
    QPointer<QWidget> owner;   // the asking window; empty for an application box
    std::string text;
    std::string caption;
    uint32_t flags = 0;
};

class Responder {
public:
    virtual ~Responder() = default;
    virtual int respond(const Request& request) = 0;
};

// Installs a responder in place of the Qt boxes (nullptr restores them);
// returns the one installed before.
Responder* setResponder(Responder* responder);

// A box owned by `owner` (flags 0x24, 0x124, 0x134, 0x30, 0x10, 0).
int windowBox(QWidget* owner, const std::string& text, const std::string& caption, uint32_t flags);

// An application box, modal to every window of the program.
int appBox(const std::string& text, const std::string& caption, uint32_t flags);

} // namespace msgbox

// The common error box: an application box with Msg, caption "Ошибка", flags 0x2010.
void ShowError(const std::string& Msg);
