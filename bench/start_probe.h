#pragma once
// The probe of the start benchmark (bench/bench_start.cpp), built into both
// programs it starts: the program itself and an empty Qt Widgets window.
// It watches every event of the application; at the first paint that shows
// what the start must show (`isFirstScreen` of the painted widget), it waits
// for that paint to finish, prints one line to standard output,
//     <processor seconds> <CLOCK_MONOTONIC nanoseconds> <peak resident kB>
// (the processor time of the whole process since it started, every thread
// included), and calls `end`, which must end the program with exit code 0.

#include <functional>

class QWidget;

void installStartProbe(std::function<bool(QWidget*)> isFirstScreen, std::function<void()> end);
