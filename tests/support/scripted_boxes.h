#pragma once
// Message boxes in tests: installed through the program's seam, it records
// every box (kind, owner, text, caption, flags) and answers from a script,
// so that no test blocks on a box. A box shown with no scripted answer fails
// the test (and is answered OK or No); answers left unused when the
// responder goes fail it too.

#include "shell/message_box.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedBoxes final : public msgbox::Responder {
public:
    ScriptedBoxes();
    ~ScriptedBoxes() override;
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // Queues the answer to the next box (IDOK, IDYES or IDNO).
    ScriptedBoxes& answer(int reply);

    const std::vector<msgbox::Request>& shown() const { return shown_; }
    // "text | caption | flags" of every box shown, texts in UTF-8.
    std::vector<std::string> log() const;
    void clear() { shown_.clear(); }

    int respond(const msgbox::Request& request) override;

private:
    msgbox::Responder* previous_;
    std::deque<int> script_;
    std::vector<msgbox::Request> shown_;
};

// "text | caption | flags" of a box, texts in UTF-8, flags in hexadecimal.
std::string boxLine(const std::string& utf8Text, const std::string& utf8Caption, unsigned flags);
