/*
 * Runs the product calculation for one position and turns its detail list into card rows. A
 * calculation object is created from the program folder and the product file, the selection text
 * is set into it, and then Calculate runs on the sizes text. A failed creation throws the returned
 * error; a nonzero result from Calculate throws the calculation's ErrorText. The material list,
 * areas and glass outputs are not used.
 */
#include "documents/card_calculation.h"

#include "orders/calc_files.h"
#include "shell/text_boundary.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace docs {

std::vector<CardDetail> calculateDetails(const std::string& programFolder, const std::string& productFile,
                                         const std::string& selection, const std::string& sizes,
                                         TCalcMessageBox* boxes)
{
    std::string error;
    const std::unique_ptr<TRaschet> calculation =
        CreateCalculation(qtext::fromCp1251(programFolder), productFile, boxes, error);
    if (!calculation) throw std::runtime_error(error);
    calculation->Selections.SetText(selection);
    TWinDetList details;
    TWinDetList materials;
    double area = 0;
    double glassArea = 0;
    std::string glass;
    if (calculation->Calculate(sizes, details, materials, area, glassArea, glass) != 0) {
        throw std::runtime_error(calculation->ErrorText);
    }
    std::vector<CardDetail> rows;
    rows.reserve(details.Count());
    for (const auto& detail : details) {
        CardDetail row{detail->Art, detail->Name, detail->Count, {}};
        const int32_t all[] = {detail->Size1, detail->Size2, detail->Size3, detail->Size4};
        // SizeCount is clamped to 0–4, so at most the four stored sizes are read: a count of 6
        // keeps 4 sizes, and −1 keeps none.
        row.Sizes.assign(all, all + std::clamp(detail->SizeCount, 0, 4));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace docs
