// The automatic sizes of a product: sizes computed from the others.

#include "calc/product/comma_text.h"
#include "text/cp1251_text.h"
#include "calc/product/desc_lines.h"
#include "calc/product/desc_numbers.h"
#include "calc/product/raschet.h"

#include <cmath>

// Loads the NAME=VALUE items of Sizes into the cleared global variables, with unreadable values as
// 0. It then evaluates each automatic size in order and stores its whole-number result, so later
// sizes see earlier results. It returns 0 in every case.
int32_t TRaschet::CalcAutoSizes(const std::string& Sizes)
{
    static const std::string Caption = cp1251Text("Внимание!");
    static const std::string StandardQuestion = cp1251Text("Вычислить автоматически размер ");
    static const std::string SizeFailed = cp1251Text("Ошибка вычисления размера ");
    if (FCreateError != 0) return 0;
    ApplySelections();
    GlobVars.Clear();
    for (const std::string& Item : SplitCommaText(Sizes)) {
        std::string Name, Value;
        SplitNameValue(Item, Name, Value);
        int32_t Size = 0;
        if (!ReadSizeValue(Value, Size)) Size = 0;
        GlobVars.SetVar(Name, TCalcValue::number(Size));
    }
    SetUpVariables();

    for (const auto& A : AutoSizes) {
        bool Go = true;
        if (A->Ask) {
            const std::string Question = A->Question.empty() ? StandardQuestion + A->Name + " ?" : A->Question;
            // Without a message box every size is computed without asking.
            Go = !FMessageBox || FMessageBox->Show(Question, Caption, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
        }
        A->Var = GlobVars.FindVar(A->Name);
        if (A->Var) {
            // The size first takes its variable's rounded current number, or 0 for text or for
            // values beyond 32 bits; a declined size keeps this value.
            const double Stored = A->Var->Value.Kind == 'N' ? std::rint(A->Var->Value.Num) : 0;
            A->Value = std::isfinite(Stored) && std::fabs(Stored) <= 2147483647.0 ? static_cast<int32_t>(Stored) : 0;
            A->ValueText = std::to_string(A->Value);
        }
        if (!Go) continue;
        bool Failed = false;
        std::string Text;
        EvalToTextChecked(A->Expr, 0, 1.0, Failed, Text);
        // A value beyond 32 bits fails too; its box shows the value's text.
        int32_t N = 0;
        if (!Failed && !ReadWholeNumber(Text, N)) Failed = true;
        // The result is stored even after a failure, and the box shows the evaluation's text.
        if (A->Var) A->Var->Value.Num = N;
        A->Value = N;
        A->ValueText = std::to_string(N);
        if (Failed && FMessageBox)
            FMessageBox->Show(SizeFailed + A->Name + ": " + Text, Caption, MB_OK | MB_ICONHAND | MB_TASKMODAL);
    }
    return 0;
}
