#pragma once
// The message boxes the calculation module shows itself (the formula function
// MESSAGE and the automatic sizes). The module only declares what it needs;
// the program supplies a real box, tests supply a scripted one.

#include <cstdint>
#include <string>

// Flag values and answers of a message box, with the values Windows gives
// them, in which every box of the program is described; the shell's boxes
// take the same values.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_ICONHAND = 0x10;         // error / stop icon
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;  // warning icon
constexpr uint32_t MB_ICONASTERISK = 0x40;     // information icon
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class TCalcMessageBox {
public:
    virtual ~TCalcMessageBox() = default;
    // Shows an application message box (texts in CP1251) and returns the
    // answer: IDOK, IDYES or IDNO.
    virtual int Show(const std::string& Text, const std::string& Caption, uint32_t Flags) = 0;
};
