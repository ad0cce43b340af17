#pragma once
// The calculation module's message boxes ("MESSAGE" and the automatic
// sizes), shown as application boxes through the program's seam.

#include "calc/formula/message_box.h"

TCalcMessageBox& calcMessageBox();
