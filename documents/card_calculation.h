#pragma once
// The calculation of one order position for its technical card: the
// product's calculation made from the program's files (orders/calc_files.h),
// the position's selection text set into its choices and its sizes text
// calculated. The result is the detail rows in the list's order.
//
// A description file that is missing, unreadable or not named by a bare name
// raises "Не найден файл " with the file's path; a failed calculation raises
// the calculation module's error text. The calculation's own questions (the
// formula function MESSAGE) go to `boxes`.

#include "calc/formula/message_box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace docs {

// One detail row of a product as the technical card prints it.
struct CardDetail {
    std::string Art;              // the detail's article: a material's ID
    std::string Name;             // empty: the material's catalogue name is printed
    int32_t Count = 0;
    std::vector<int32_t> Sizes;   // the evaluated sizes, at most the four a row holds
};

// programFolder, productFile, selection and sizes are CP1251 texts.
std::vector<CardDetail> calculateDetails(const std::string& programFolder, const std::string& productFile,
                                         const std::string& selection, const std::string& sizes,
                                         TCalcMessageBox* boxes);

} // namespace docs
