/*
 * Runs one product calculation on a formula calculator and its variable store. The constructor
 * reads both files once. Each Calculate clears the store, sets the given sizes and has Calc walk
 * the details. Calc sets special variables such as _ART, _ID, _SIZE1.._SIZE4, DCOUNT and _DIM just
 * before the formulas that read them. Material quantities gather in PriceDets across all details
 * and become material rows at the end.
 */
#include "calc/product/raschet.h"

#include "calc/product/comma_text.h"
#include "text/cp1251_text.h"
#include "calc/product/desc_lines.h"
#include "calc/product/desc_numbers.h"
#include "text/number_text.h"
#include "text/text_utils.h"

#include <cmath>
#include <limits>

// The build stops wherever long double lacks a 64-bit significand, since the text and rounding
// routines below depend on it.
static_assert(std::numeric_limits<long double>::digits == 64,
              "quantities are rounded in 80-bit extended precision");

namespace {

const std::string& textFileNotFound()
{
    static const std::string S = cp1251Text("Не найден файл ");
    return S;
}

// A formula value rounded to the nearest whole number, ties to even; false
// when it is not finite or does not fit a 32-bit integer.
bool roundToInt32(double V, int32_t& Result)
{
    // Uses the current rounding mode, ties to even by default: 2.5 gives 2, 3.5 gives 4, and 1e10
    // fails.
    if (!std::isfinite(V)) return false;
    const double R = std::rint(V);
    if (R < -2147483648.0 || R > 2147483647.0) return false;
    Result = static_cast<int32_t>(R);
    return true;
}

// A text made by EvalToText read back as a whole number; 0 when it is none.
int32_t wholeNumberOf(const std::string& Text)
{
    int32_t V = 0;
    // "12" gives 12; "12.00", an error text or "INF" give 0.
    return ReadWholeNumber(Text, V) ? V : 0;
}

// Evaluates a formula that must give a number; false when it does not
// compile, gives another kind or fails.
bool evalNumberFormula(TFormulaCache& Formulas, TCalculator& Calculator, const std::string& Expr, double& Value)
{
    // The cached compile gives the kind, and 'N' is a number. Value stays unchanged on failure.
    const TKeptCompile& C = Formulas.Compile(Expr);
    if (C.Err != 0 || C.Kind != 'N') return false;
    int Err = 0;
    TCalcValue Res;
    Calculator.Evaluate(C.Formula, Err, Res);
    if (Err != 0) return false;
    Value = Res.Num;
    return true;
}

} // namespace

// A load code of 1 stops construction here and makes Calculate refuse later. It also skips
// BuildSelections, so Selections stays empty. Calculator is built on GlobVars, which is declared
// before it and so built first.
TRaschet::TRaschet(const std::string& CalcFile, const std::string& ProductFile, TCalcMessageBox* MessageBox)
    : Calculator(GlobVars, MessageBox), Variants(&Calculator), FMessageBox(MessageBox), FFormulas(Calculator)
{
    CalcFileName = TrimControls(CalcFile);
    ProductFileName = TrimControls(ProductFile);
    ErrorCode = LoadCalcFile();
    if (ErrorCode == 1) {
        ErrorText = textFileNotFound() + CalcFileName;
        FCreateError = ErrorCode;
        return;
    }
    // With no product file, only the choice groups are read.
    if (!ProductFileName.empty()) {
        ErrorCode = LoadProductFile();
        if (ErrorCode == 1) {
            ErrorText = textFileNotFound() + ProductFileName;
            FCreateError = ErrorCode;
            return;
        }
        PrepareSizes();
    }
    Variants.BuildSelections(Selections);
}

void TRaschet::ApplySelections()
{
    for (const auto& Selection : Selections) {
        if (TReplace* Group = Variants.FindByID(Selection->ID)) Group->SelectByID(Selection->Value);
    }
}

// On failure Text holds the compile error text, the wrong-kind text or the evaluation error text,
// and Failed is true. Example: 1680000 times 0.000001 with 2 decimals gives "1.68".
void TRaschet::EvalToTextChecked(const std::string& Expr, int Decimals, double Factor, bool& Failed, std::string& Text)
{
    static const std::string EvalFailed = cp1251Text("Ошибка при вычислении");
    static const std::string WrongKind = cp1251Text("Неверный тип выражения");
    Failed = false;
    const TKeptCompile& C = FFormulas.Compile(Expr);
    if (C.Err != 0 || C.Kind != 'N') {
        Text = C.Err != 0 ? C.ErrText : WrongKind;
        Failed = true;
        return;
    }
    int Err = 0;
    TCalcValue Res;
    Calculator.Evaluate(C.Formula, Err, Res);
    if (Err != 0) {
        Text = EvalFailed;
        Failed = true;
        return;
    }
    // The product stays in extended precision up to the text, so that a factor
    // such as 0.000001 (just below a millionth) never rounds up to a tie. A
    // value that is not finite evaluated all the same: its text is "INF",
    // "-INF" or "NAN", which no reader of these texts takes for a number.
    Text = FormatFixed(static_cast<long double>(Res.Num) * Factor, Decimals);
}

// Failed is dropped, so Text may be an error message, and whoever reads the text must reject it.
void TRaschet::EvalToText(const std::string& Expr, int Decimals, double Factor, std::string& Text)
{
    bool Failed = false;
    EvalToTextChecked(Expr, Decimals, Factor, Failed, Text);
}

// Any failure gives 0, which the caller cannot tell from a real 0.
double TRaschet::EvalNumber(const std::string& Expr, double Factor)
{
    double Value = 0;
    return evalNumberFormula(FFormulas, Calculator, Expr, Value) ? Value * Factor : 0;
}

// Rounds to nearest, ties to even, so 2.5 gives 2. A failure or an out-of-range value gives 0.
int32_t TRaschet::EvalInteger(const std::string& Expr)
{
    double Value = 0;
    int32_t V = 0;
    return evalNumberFormula(FFormulas, Calculator, Expr, Value) && roundToInt32(Value, V) ? V : 0;
}

// Decimals is clamped to 0..9 so that the power of ten fits int32_t. Example: 2 decimals of
// 3.14159 gives 314.159, rounded to 314, then 3.14. A non-finite product, or one at or beyond
// 2^63, gives 0.
double TRaschet::RoundTo(int Decimals, double Value)
{
    if (Decimals < 0) Decimals = 0;
    if (Decimals > 9) Decimals = 9;
    int32_t P = 1;
    for (int I = 0; I < Decimals; ++I) P *= 10;
    const long double X = static_cast<long double>(P) * Value;
    if (!std::isfinite(X) || std::fabs(X) >= 9223372036854775808.0L) return 0;
    return static_cast<double>(std::rint(X) / P);
}

// Only text-kind ('C') formulas succeed. On false, Text stays unchanged.
bool TRaschet::EvalText(const std::string& Expr, std::string& Text)
{
    const TKeptCompile& C = FFormulas.Compile(Expr);
    if (C.Err != 0 || C.Kind != 'C') return false;
    int Err = 0;
    TCalcValue Res;
    Calculator.Evaluate(C.Formula, Err, Res);
    if (Err != 0) return false;
    Text = Res.Str.str();
    return true;
}

// A field that is not a valid text formula is used as literal text, such as a plain article.
std::string TRaschet::EvalTextOrSelf(const std::string& Expr)
{
    std::string Text;
    return EvalText(Expr, Text) ? Text : Expr;
}

int32_t TRaschet::IntegerThroughText(const std::string& Expr)
{
    std::string Text;
    EvalToText(Expr, 0, 1.0, Text);
    return wholeNumberOf(Text);
}

double TRaschet::NumberThroughText(const std::string& Expr, int Decimals, double Factor)
{
    std::string Text;
    EvalToText(Expr, Decimals, Factor, Text);
    TrimLeftBlanks(Text);
    double V = 0;
    return ReadCalcNumber(Text, V) ? V : 0;
}

// Sizes is comma text of NAME=value items. Each value must be optional spaces, an optional "+" and
// digits, so "H= 1400" passes, while "H=12.5" or "H=-5" returns code 3 before Calc runs.
// Selections are applied and the previous run's variables cleared first.
int32_t TRaschet::Calculate(const std::string& Sizes, TWinDetList& Details, TWinDetList& Materials, double& Area,
                            double& GlassArea, std::string& Glass)
{
    static const std::string BadSize = cp1251Text("Неверный размер");
    if (FCreateError != 0) return FCreateError;
    ApplySelections();
    Details.Clear();
    Materials.Clear();
    GlobVars.Clear();
    for (const std::string& Item : SplitCommaText(Sizes)) {
        std::string Name, Value;
        SplitNameValue(Item, Name, Value);
        int32_t Size = 0;
        if (!ReadSizeValue(Value, Size)) {
            ErrorCode = 3;
            ErrorText = BadSize;
            return 3;
        }
        GlobVars.SetVar(Name, TCalcValue::number(Size));
    }
    return Calc(Details, Materials, Area, GlassArea, Glass);
}

// Order matters where names meet: the calculation-file variables go first, then the fixed prices
// override their values from text, then the selected variants run their own assignments, and the
// product's variables come last.
void TRaschet::SetUpVariables()
{
    for (const auto& Var : Vars) {
        Var->Var = GlobVars.SetVar(Var->Name, Var->Kind == 'C' ? TCalcValue::text(Var->Str) : TCalcValue::number(Var->Num));
    }
    for (const auto& Fixed : Prices) {
        const TVAR* Var = Vars.FindByName(Fixed->Name);
        if (!Var) continue;
        SetValueFromText(Var->Var->Value, Fixed->Value);
    }
    for (const auto& Group : Variants) {
        if (!Group->Current) continue;
        Group->Current->VarVals.CompileAll();
        Group->Current->VarVals.ExecuteAll();
    }
    for (const auto& Var : Window.Vars) Var->Var = GlobVars.SetVar(Var->Name, TCalcValue::number(Var->Num));
}

// Only variables already in the store change, and only their number. Each value is the formula's
// result rounded to 6 decimals through its text.
void TRaschet::ApplySettings(const TSettings& Settings)
{
    for (const auto& Set : Settings) {
        if (TVariable* Var = GlobVars.FindVar(Set->Name)) Var->Value.Num = NumberThroughText(Set->Value, 6, 1.0);
    }
}

// A material met for the first time copies its formulas, so later sections naming it only add
// quantity. _ID holds the material name while its quantity is evaluated. The quantity is rounded
// to the material's decimals, and _DIM then holds it for later formulas.
void TRaschet::ApplySection(const TPriceSect& Section)
{
    for (const auto& C : Section.Dets) {
        TPriceDet* M = PriceDets.FindByName(C->Name);
        if (!M) {
            M = PriceDets.Add();
            M->Name = C->Name;
            M->QtyExpr = C->QtyExpr;
            M->PriceExpr = C->PriceExpr;
            M->WasteExpr = C->WasteExpr;
            M->QtyPart3 = C->QtyPart3;
            M->PricePart3 = C->PricePart3;
            M->PricePart2 = C->PricePart2;
            M->DecimalsExpr = C->DecimalsExpr;
        }
        FID->Value = TCalcValue::text(M->Name);
        const double Q = EvalNumber(C->QtyExpr, 1.0);
        const double R = RoundTo(EvalInteger(M->DecimalsExpr), Q);
        M->Total += R;
        FDim->Value = TCalcValue::number(R);
    }
    ApplySettings(Section.Settings);
}

// Detail rows follow the product's details in order. Each detail's count and sizes are set as
// variables before its settings and price sections run, so their formulas see them.
int32_t TRaschet::Calc(TWinDetList& Details, TWinDetList& Materials, double& Area, double& GlassArea,
                       std::string& Glass)
{
    static const std::string BadDetailSize = cp1251Text("Некоторые размеры имеют отрицательную или нулевую величину!");
    static const std::string NoGlass = cp1251Text("Не указано");
    Area = 0;
    GlassArea = 0;
    Details.Clear();
    Materials.Clear();
    ErrorCode = 0;
    ErrorText.clear();
    PriceDets.Clear();

    // The special variables are set afresh on each run, and the pointers let later steps change
    // them without a lookup.
    FArt = GlobVars.SetVar("_ART", TCalcValue::text(""));
    FID = GlobVars.SetVar("_ID", TCalcValue::text(""));
    GlobVars.SetVar("_NAME", TCalcValue::text(""));
    const char* const SizeVarNames[4] = {"_SIZE1", "_SIZE2", "_SIZE3", "_SIZE4"};
    for (int I = 0; I < 4; ++I) FSize[I] = GlobVars.SetVar(SizeVarNames[I], TCalcValue::number(0));
    FDim = GlobVars.SetVar("_DIM", TCalcValue::number(0));
    FTotDim = GlobVars.SetVar("TOTDIM", TCalcValue::number(0));
    FDCount = GlobVars.SetVar("DCOUNT", TCalcValue::number(0));
    GlobVars.SetVar("WCOUNT", TCalcValue::number(1));
    SetUpVariables();

    for (const auto& D : Window.Details) {
        // Hidden is judged on the raw Art text. A hidden detail gets no row but still runs its
        // settings and sections.
        const bool Hidden = !D->Art.empty() && D->Art[0] == '#';
        std::string Name;
        const bool Named = EvalText(D->Name, Name);
        std::string Art = EvalTextOrSelf(D->Art);
        // An article listed in IDs is replaced by its alias for the row and _ART, but not for the
        // section lookup.
        if (const TSet* Alias = IDs.FindByName(Art)) Art = Alias->Value;
        FArt->Value = TCalcValue::text(Art);
        TWinDet* Row = nullptr;
        if (!Hidden) {
            Row = Details.Add();
            Row->Art = Art;
            Row->Name = Named ? Name : std::string();
        }
        const int32_t Count = IntegerThroughText(D->Quantity);
        FDCount->Value = TCalcValue::number(Count);
        if (Row) {
            Row->Count = Count;
            int32_t K = 1;
            // Only bracketed, non-empty items count. SizeCount rises with each one, but only the
            // first four fill _SIZE1.._SIZE4 and the row.
            for (const std::string& Item : SplitTopLevelNonEmpty(D->Size, ',')) {
                if (Item.size() <= 1 || Item.front() != '[' || Item.back() != ']') continue;
                const std::string Inner = TrimBlanks(std::string_view(Item).substr(1, Item.size() - 2));
                if (Inner.empty()) continue;
                const int32_t Size = IntegerThroughText(Inner);
                Row->SizeCount = K;
                if (K <= 4) {
                    FSize[K - 1]->Value = TCalcValue::number(Size);
                    int32_t* RowSizes[4] = {&Row->Size1, &Row->Size2, &Row->Size3, &Row->Size4};
                    *RowSizes[K - 1] = Size;
                }
                // A size of zero or less stops the whole calculation only for a named detail with
                // a positive count; rows made so far stay.
                if (Size <= 0 && !D->Name.empty() && Count > 0) {
                    ErrorCode = 3;
                    ErrorText = BadDetailSize;
                    return 3;
                }
                ++K;
            }
            // The first two sizes are in millimetres and give square metres: 1000 by 500 with a
            // count of 2 adds 1.0. With fewer than two sizes, the values last set are used.
            if (D->Glass) GlassArea += FSize[0]->Value.Num * FSize[1]->Value.Num / 1000000 * Count;
        }
        ApplySettings(D->Settings);
        // Sections are looked up by the evaluated article and by the extra ID, and both may apply.
        if (const TPriceSect* Section = Sections.FindByName(EvalTextOrSelf(D->Art))) ApplySection(*Section);
        if (const TPriceSect* Section = Sections.FindByName(EvalTextOrSelf(D->ExtraID))) ApplySection(*Section);
    }

    // The area formula gives square millimetres: 1680000 gives 1.68 square metres.
    Area = NumberThroughText(Window.AreaExpr, 2, 0.000001);

    // Rounded totals are made in a pass of their own, with _ID naming each material for its
    // decimals formula.
    for (const auto& M : PriceDets) {
        FID->Value = TCalcValue::text(M->Name);
        M->RoundedTotal = RoundTo(EvalInteger(M->DecimalsExpr), M->Total);
    }
    for (const auto& M : PriceDets) {
        // Totals at or under 1e-9, or NaN, give no row.
        if (!(M->Total > 1e-9)) continue;
        FTotDim->Value = TCalcValue::number(M->Total);
        // TOTDIM holds the total while the name formula runs. Materials whose names evaluate alike
        // share one row, and their quantities add.
        TWinDet* Row = Materials.FindByArt(EvalTextOrSelf(M->Name), true);
        Row->Name.clear();
        Row->Qty += M->RoundedTotal;
    }

    const TVariable* Steklo = GlobVars.FindVar("_STEKLO");
    // The glass text comes from a text variable _STEKLO set by the formulas; otherwise it is the
    // "not given" text.
    Glass = Steklo && Steklo->Value.Kind == 'C' ? Steklo->Value.Str.str() : NoGlass;
    return 0;
}
