/*
 * Acts as the message box responder while it lives. The constructor installs it and keeps the
 * responder it replaced; respond records each request and pops the next queued answer; the
 * destructor puts the previous responder back and checks that every queued answer was used.
 */
#include "support/scripted_boxes.h"

#include "support/rus.h"

#include <gtest/gtest.h>

#include <cstdio>

ScriptedBoxes::ScriptedBoxes() : previous_(msgbox::setResponder(this)) {}

ScriptedBoxes::~ScriptedBoxes()
{
    msgbox::setResponder(previous_);
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted answer(s) left unused";
}

ScriptedBoxes& ScriptedBoxes::answer(int reply)
{
    script_.push_back(reply);
    return *this;
}

std::string boxLine(const std::string& utf8Text, const std::string& utf8Caption, unsigned flags)
{
    char hex[16];
    // %x gives lower-case hex without padding, so flags 36 print as 0x24.
    std::snprintf(hex, sizeof hex, "0x%x", flags);
    return utf8Text + " | " + utf8Caption + " | " + hex;
}

std::vector<std::string> ScriptedBoxes::log() const
{
    std::vector<std::string> lines;
    for (const auto& r : shown_) lines.push_back(boxLine(utf8(r.text), utf8(r.caption), r.flags));
    return lines;
}

int ScriptedBoxes::respond(const msgbox::Request& request)
{
    // The request is recorded first, so an unexpected box also appears in shown() and log().
    shown_.push_back(request);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << boxLine(utf8(request.text), utf8(request.caption), request.flags);
        return (request.flags & MB_YESNO) ? IDNO : IDOK;
    }
    const int reply = script_.front();
    script_.pop_front();
    return reply;
}
