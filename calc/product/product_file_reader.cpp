// Reader of a product description file and the preparation of its sizes.

#include "text/cp1251_text.h"
#include "calc/product/desc_lines.h"
#include "calc/product/desc_numbers.h"
#include "calc/product/raschet.h"
#include "text/text_utils.h"

#include <vector>

namespace {

// The section the reader is in. Lines in None and Question are skipped, and an unknown header
// leaves the section as it was.
enum class TProductSection { None, Window, AutoSize, Detail, Totals, Question, Vars };

// Headers are compared after upper-casing and deleting blanks. Key names are compared with the
// upper-cased Name that SplitNameValue gives, so every keyword here is written in upper case.
struct TProductKeywords {
    std::string Window = cp1251Text("[ОКНО]");
    std::string AutoSize = cp1251Text("[АВТОРАЗМЕР]");
    std::string Detail = cp1251Text("[ДЕТАЛЬ]");
    std::string Totals = cp1251Text("[ИТОГ]");
    std::string Question = cp1251Text("[ВОПРОС]");
    std::string Vars = "[VARS]";
    std::string Description = cp1251Text("ОПИСАНИЕ");
    std::string Image = cp1251Text("ИЗОБРАЖЕНИЕ");
    std::string Sizes = cp1251Text("РАЗМЕРЫ");
    std::string Area = cp1251Text("ПЛОЩАДЬ");
    std::string Price = cp1251Text("ЦЕНА");
    std::string Article = cp1251Text("АРТИКУЛ");
    std::string ID = cp1251Text("ИД");
    std::string Composition = cp1251Text("СОСТАВ");
    std::string Name = cp1251Text("НАИМЕНОВАНИЕ");
    std::string ExtraID = cp1251Text("ДОП_ИД");
    std::string Glass = cp1251Text("СТЕКЛО");
    std::string Yes = cp1251Text("ДА");
    std::string Quantity = cp1251Text("КОЛИЧЕСТВО");
    std::string Size = cp1251Text("РАЗМЕР");
    std::string Set = "SET";
    std::string Total1 = cp1251Text("ИТОГ1");
    std::string Total2 = cp1251Text("ИТОГ2");
};

// Built once, on the first call.
const TProductKeywords& keywords()
{
    static const TProductKeywords K;
    return K;
}

std::string withoutLeadingBlanks(std::string S)
{
    TrimLeftBlanks(S);
    return S;
}

// Value is split at top-level commas: "[B-40],Q=…" gives Expr "B-40" and Ask true. The first item
// needs brackets with something between them, so "[]" leaves Expr unset.
void readAutoSize(const std::string& Name, const std::string& Value, TAutoSize& Size)
{
    Size.Name = UpperStr(TrimControls(Name));
    const std::vector<std::string> Items = SplitTopLevel(Value, ',');
    if (!Items.empty()) {
        const std::string& First = Items[0];
        if (First.size() > 2 && First.front() == '[' && First.back() == ']')
            Size.Expr = TrimControls(std::string_view(First).substr(1, First.size() - 2));
    }
    if (Items.size() > 1) {
        const std::string& Second = Items[1];
        const auto Eq = Second.find('=');
        // Only a one-letter key Q or q asks. A literal that fails to parse still asks, with the
        // standard question.
        if (Eq != std::string::npos && Eq == 1 && (Second[0] == 'Q' || Second[0] == 'q')) {
            Size.Ask = true;
            bool Bad = false;
            std::string Question;
            ParseStringLiteral(TrimControls(std::string_view(Second).substr(Eq + 1)), Bad, Question);
            Size.Question = Bad ? std::string() : Question;
        }
    }
}

// A later line with the same key overwrites an earlier one, except SET, which adds one setting per
// line. Unknown keys are ignored.
void readDetailKey(const TProductKeywords& K, const std::string& Name, const std::string& Value, TDetail& D)
{
    if (Name == K.Article || Name == K.ID) {
        D.Art = Value;
    } else if (Name == K.Composition) {
        D.Art = withoutLeadingBlanks(Value);
    } else if (Name == K.Name) {
        D.Name = Value;
    } else if (Name == K.ExtraID) {
        D.ExtraID = Value;
    } else if (Name == K.Glass) {
        // True only for the yes word in any letter case, blanks around it allowed.
        D.Glass = UpperStr(TrimBlanks(Value)) == K.Yes;
    } else if (Name == K.Quantity) {
        D.Quantity = Value;
    } else if (Name == K.Size) {
        D.Size = TrimBlanks(Value);
    } else if (Name == K.Set) {
        // SET takes a variable word and then a formula word. A line missing either adds nothing,
        // and any text after the second word is dropped.
        std::string Rest = Value, Variable, Formula;
        ExtractWord(Rest, Variable);
        ExtractWord(Rest, Formula);
        if (!Variable.empty() && !Formula.empty()) {
            TSet* Set = D.Settings.Add();
            Set->Name = Variable;
            Set->Value = Formula;
        }
    }
}

} // namespace

// Returns 1 when the file cannot be read and 0 otherwise. The auto-size and detail lists are
// cleared before reading, so both are empty after a failed read.
int32_t TRaschet::LoadProductFile()
{
    Window.AutoSizes.Clear();
    Window.Details.Clear();
    std::vector<std::string> Lines;
    if (!ReadTextLines(ProductFileName, Lines)) return 1;

    const TProductKeywords& K = keywords();
    TProductSection State = TProductSection::None;
    TDetail* Detail = nullptr;
    for (const std::string& RawLine : Lines) {
        std::string Name, Value;
        SplitNameValue(StripComment(RawLine), Name, Value);
        // A line without "=" may be a header. Blank and unknown lines pass through here without
        // changing the section.
        if (Name.empty()) {
            const std::string Header = DeleteBlanks(UpperStr(Value));
            if (Header == K.Window) State = TProductSection::Window;
            else if (Header == K.AutoSize) State = TProductSection::AutoSize;
            else if (Header == K.Totals) State = TProductSection::Totals;
            else if (Header == K.Question) State = TProductSection::Question;
            else if (Header == K.Vars) State = TProductSection::Vars;
            else if (Header == K.Detail) {
                State = TProductSection::Detail;
                // Each detail header opens a new detail. Detail is set together with the Detail
                // state, so it is never null where the Detail case uses it.
                Detail = Window.Details.Add();
            }
            continue;
        }
        switch (State) {
        case TProductSection::None:
        case TProductSection::Question:
            break;
        case TProductSection::Window:
            if (Name == K.Description) Window.Description = Value;
            else if (Name == K.Image) Window.Image = Value;
            else if (Name == K.Sizes) Window.Sizes = withoutLeadingBlanks(Value);
            else if (Name == K.Area) Window.AreaExpr = Value;
            else if (Name == K.Price) Window.Price = StrToIntTrim(Value);
            break;
        case TProductSection::Detail:
            readDetailKey(K, Name, Value, *Detail);
            break;
        case TProductSection::AutoSize:
            // Each line of the section makes one entry, even when a name repeats.
            readAutoSize(Name, Value, *Window.AutoSizes.Add());
            break;
        case TProductSection::Totals:
            // Totals accumulate, each line followed by CR LF.
            if (Name == K.Total1) Window.Total1 += Value + "\r\n";
            else if (Name == K.Total2) Window.Total2 += Value + "\r\n";
            break;
        case TProductSection::Vars: {
            // Every line of the section becomes a number variable: "12.5 mm" gives 12.5, "1,5"
            // gives 1 and a text gives 0.
            TVAR* Var = Window.Vars.Add();
            Var->Name = Name;
            Var->Kind = 'N';
            Var->Num = LeadingDecimal(Value);
            break;
        }
        }
    }
    return 0;
}

// Joins the product's size names into SizeNames with commas ("A B" gives "A,B"). Each auto-size
// named there is copied into the calculator's own list in size-list order, with its position as
// Index. Auto-sizes not named keep Used false and are not copied.
void TRaschet::PrepareSizes()
{
    const std::vector<std::string> Names = SplitTopLevel(Window.Sizes, ' ');
    SizeNames.clear();
    for (std::size_t I = 0; I < Names.size(); ++I) {
        if (I > 0) SizeNames += ',';
        SizeNames += Names[I];
    }
    AutoSizes.Clear();
    for (const auto& Size : Window.AutoSizes) Size->Used = false;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        TAutoSize* Size = Window.AutoSizes.FindByName(Names[I]);
        if (!Size) continue;
        // The copy starts with no variable; the automatic-size calculation sets one.
        Size->Var = nullptr;
        Size->Index = static_cast<int32_t>(I);
        Size->Used = true;
        Size->AssignTo(*AutoSizes.Add());
    }
}
