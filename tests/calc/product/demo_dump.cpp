/*
 * Runs one calculation and renders it as a UTF-8 text table for golden comparison. The table ends
 * early with an error line when loading or calculating fails, so the area and row sections appear
 * only after a success.
 */
#include "demo_dump.h"

#include "support/rus.h"
#include "text/number_text.h"

std::string DumpCalculation(const std::string& CalcFile, const std::string& ProductFile,
                            const std::string& Selection, const std::string& Sizes)
{
    TRaschet R(CalcFile, ProductFile, nullptr);
    std::string Out;
    if (R.ErrorCode != 0) return "create error " + std::to_string(R.ErrorCode) + ": " + utf8(R.ErrorText) + "\n";
    R.Selections.SetText(Selection);
    TWinDetList Details, Materials;
    double Area = 0, GlassArea = 0;
    std::string Glass;
    const int32_t Code = R.Calculate(Sizes, Details, Materials, Area, GlassArea, Glass);
    // Read back through GetText, so the line shows the selection as it was parsed, not the raw
    // input.
    Out += "selection: " + utf8(R.Selections.GetText()) + "\n";
    Out += "sizes: " + utf8(Sizes) + "\n";
    // The input lines stay above the error, so the table shows which input failed.
    if (Code != 0) return Out + "error " + std::to_string(Code) + ": " + utf8(R.ErrorText) + "\n";
    Out += "area: " + FormatFixed(Area, 6) + "\n";
    Out += "glass area: " + FormatFixed(GlassArea, 6) + "\n";
    Out += "glass: " + utf8(Glass) + "\n";
    Out += "details (art | name | count | size count | sizes):\n";
    for (const auto& D : Details) {
        // All four sizes are printed whatever SizeCount holds.
        Out += "  " + utf8(D->Art) + " | " + utf8(D->Name) + " | " + std::to_string(D->Count) + " | " +
               std::to_string(D->SizeCount) + " | " + std::to_string(D->Size1) + " " + std::to_string(D->Size2) +
               " " + std::to_string(D->Size3) + " " + std::to_string(D->Size4) + "\n";
    }
    Out += "materials (id | qty):\n";
    for (const auto& M : Materials) Out += "  " + utf8(M->Art) + " | " + FormatFixed(M->Qty, 6) + "\n";
    return Out;
}
