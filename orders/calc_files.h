#pragma once
// The calculation of a product made from the program's files: the
// calculation description file calc.exp in the program's folder and the
// product's description file, a bare name looked up in its folder wins
// (exactly, then without regard to letter case). A file that is missing or
// unreadable, or a product file name that is not bare, gives the error text
// "Не найден файл " with the file's full path; no file outside those two
// places is ever opened.

#include "calc/formula/message_box.h"
#include "calc/product/raschet.h"

#include <QString>

#include <memory>
#include <string>

// The calculation of a product, or nullptr with `error` (CP1251) set; an
// empty product file name is not found either. `boxes` (not owned) shows
// the calculation's own questions.
std::unique_ptr<TRaschet> CreateCalculation(const QString& programFolder, const std::string& productFile,
                                            TCalcMessageBox* boxes, std::string& error);

// The calculation without a product: the choice groups of calc.exp.
std::unique_ptr<TRaschet> CreateChoiceCalculation(const QString& programFolder, TCalcMessageBox* boxes,
                                                  std::string& error);
