// Reader of the calculation description file (calc.exp).

#include "text/cp1251_text.h"
#include "calc/product/desc_lines.h"
#include "calc/product/desc_numbers.h"
#include "calc/product/raschet.h"
#include "text/text_utils.h"

#include <vector>

namespace {

// Tracks which part of the file the reader is in; Fixed comes from the PRICE header, and Price
// from a named header after DESCRIPTION.
enum class TCalcSection { None, Vars, Aliases, Variants, Fixed, Price };

// These keywords are compared with upper-cased header and key names.
struct TCalcKeywords {
    std::string Vars = "VARS", ID = "ID", Variants = "VARIANTS", Price = "PRICE", Description = "DESCRIPTION";
    std::string GroupID = cp1251Text("ИД");
    std::string Caption = cp1251Text("ЗАГОЛОВОК");
    std::string Original = cp1251Text("ИСХОДНЫЙ");
    std::string Choice = cp1251Text("ВЫБОР");
    std::string Component = cp1251Text("ДЕТАЛЬ");
    std::string Set = "SET";
    std::string Qty = cp1251Text("КОЛИЧ");
    std::string PriceParts = cp1251Text("ЦЕНА");
    std::string Waste = cp1251Text("ОТХОД");
};

const TCalcKeywords& keywords()
{
    // Built once, on first use.
    static const TCalcKeywords K;
    return K;
}

std::string decoded(const std::string& Literal)
{
    // The Bad flag is ignored, so a value that is not a literal gives whatever ParseStringLiteral
    // leaves in Value.
    bool Bad = false;
    std::string Value;
    ParseStringLiteral(Literal, Bad, Value);
    return Value;
}

// An empty third part becomes the empty literal '' so the field always holds an expression.
std::string thirdPart(const std::string& S) { return S.empty() ? std::string("''") : S; }

bool isBracketed(const std::string& S, std::size_t MinLength)
{
    // MinLength counts both brackets, so 3 requires at least one character inside.
    return S.size() >= MinLength && S.front() == '[' && S.back() == ']';
}

// NOCOMP=[1,5,300] sets bits 1 and 5; numbers outside 1..255 and unreadable parts are skipped.
void readNoComp(const std::string& Value, TReplaceChoice& Choice)
{
    if (!isBracketed(Value, 3)) return;
    for (const std::string& Part : SplitTopLevel(Value.substr(1, Value.size() - 2), ',')) {
        int32_t N = 0;
        if (ReadWholeNumber(Part, N) && N >= 1 && N <= 255) Choice.NoComp.set(N);
    }
}

// Only names already declared in Vars get an assignment, so variables from a VARS section later in
// the file are not reachable here; parts without '=' are skipped.
void readAssignments(const std::string& Value, const TVars& Vars, TReplaceChoice& Choice)
{
    if (!isBracketed(Value, 4)) return;
    for (const std::string& Part : SplitTopLevel(TrimBlanks(Value.substr(1, Value.size() - 2)), ',')) {
        std::string Name, Expr;
        if (!SplitAssignment(Part, Name, Expr)) continue;
        if (TVarVal* Assignment = Choice.VarVals.AddFor(Vars, Name)) Assignment->Expr = Expr;
    }
}

void readChoice(const std::string& Value, const TVars& Vars, TReplace& Group)
{
    const std::vector<std::string> Items = SplitTopLevel(Value, ',');
    TReplaceChoice* Choice = Group.Choices.AddChoice();
    std::string V;
    GetKeyValue("CAPT", Items, V);
    Choice->Caption = decoded(V);
    GetKeyValue("ID", Items, V);
    // A missing ID falls back to the decoded caption, while a given ID is kept as written.
    Choice->ID = V.empty() ? Choice->Caption : V;
    GetKeyValue("SECT", Items, V);
    Choice->Sect = decoded(V);
    GetKeyValue("ART", Items, V);
    Choice->Art = decoded(V);
    GetKeyValue("NAME", Items, V);
    Choice->Name = decoded(V);
    GetKeyValue("DET", Items, V);
    Choice->Det = decoded(V);
    GetKeyValue("VARS", Items, V);
    readAssignments(V, Vars, *Choice);
    GetKeyValue("NOCOMP", Items, V);
    readNoComp(V, *Choice);
}

} // namespace

// Clears every list, then returns 1 when the file cannot be read and 0 otherwise. Headers switch
// the state, and each NAME=VALUE line is handled by the current state.
int32_t TRaschet::LoadCalcFile()
{
    Vars.Clear();
    Variants.Clear();
    IDs.Clear();
    Prices.Clear();
    Sections.Clear();
    std::vector<std::string> Lines;
    if (!ReadTextLines(CalcFileName, Lines)) return 1;

    const TCalcKeywords& K = keywords();
    TCalcSection State = TCalcSection::None;
    bool DescriptionSeen = false;
    TReplace* Group = nullptr;
    TPriceSect* Section = nullptr;
    TPriceDet* Component = nullptr;
    for (const std::string& RawLine : Lines) {
        const std::string Line = StripComment(RawLine);
        std::string Inner;
        if (IsSectionHeader(Line, Inner)) {
            UpperCaseVar(Inner);
            if (Inner == K.Vars || Inner == K.ID || Inner == K.Variants || Inner == K.Price) {
                State = Inner == K.Vars       ? TCalcSection::Vars
                        : Inner == K.ID       ? TCalcSection::Aliases
                        : Inner == K.Variants ? TCalcSection::Variants
                                              : TCalcSection::Fixed;
                // Any of these headers also ends the description part, so later unknown headers
                // are ignored again until the next DESCRIPTION.
                DescriptionSeen = false;
            } else if (Inner == K.Description) {
                State = TCalcSection::None;
                DescriptionSeen = true;
            } else if (DescriptionSeen) {
                Section = Sections.Add();
                Section->Name = Inner;
                Component = nullptr;
                State = TCalcSection::Price;
            }
            continue;
        }
        std::string Name, Value;
        SplitNameValue(Line, Name, Value);
        // Lines without '=' or with an empty name are skipped.
        if (Name.empty()) continue;
        switch (State) {
        case TCalcSection::None:
            break;
        case TCalcSection::Vars: {
            if (Value.empty()) break;
            // A repeated name overwrites the earlier variable's kind and value.
            TVAR* Var = Vars.FindByName(Name);
            if (!Var) {
                Var = Vars.Add();
                Var->Name = Name;
            }
            bool Bad = false;
            std::string Text;
            // A value that parses as a string literal makes a text variable; anything else becomes
            // a number from its leading decimal.
            ParseStringLiteral(Value, Bad, Text);
            if (!Bad) {
                Var->Kind = 'C';
                Var->Str = Text;
            } else {
                Var->Kind = 'N';
                Var->Num = LeadingDecimal(Value);
            }
            break;
        }
        case TCalcSection::Aliases: {
            const std::string Alias = UpperStr(TrimBlanks(Value));
            if (Alias.empty()) break;
            TSet* Set = IDs.Add();
            Set->Name = Name;
            Set->Value = Alias;
            break;
        }
        case TCalcSection::Fixed: {
            if (Value.empty()) break;
            TSet* Set = Prices.Add();
            Set->Name = Name;
            Set->Value = Value;
            break;
        }
        case TCalcSection::Variants:
            if (Name == K.GroupID) {
                Group = Variants.AddGroup();
                Group->ID = UpperStr(TrimBlanks(Value));
            } else if (!Group) {
                break;
            } else if (Name == K.Caption) {
                Group->Caption = decoded(Value);
            } else if (Name == K.Original) {
                const std::vector<std::string> Items = SplitTopLevel(Value, ',');
                std::string V;
                GetKeyValue("SECT", Items, V);
                Group->OrigSect = decoded(V);
                GetKeyValue("ART", Items, V);
                Group->OrigArt = decoded(V);
                GetKeyValue("NAME", Items, V);
                Group->OrigName = decoded(V);
            } else if (Name == K.Choice) {
                readChoice(Value, Vars, *Group);
            }
            break;
        case TCalcSection::Price:
            if (Name == K.Component) {
                // Section is always set when State is Price, since only a named header after
                // DESCRIPTION enters that state.
                Component = Section->Dets.Add();
                const std::string DetName = UpperStr(TrimBlanks(Value));
                // An empty detail name takes the section's name.
                Component->Name = DetName.empty() ? Section->Name : DetName;
                Component->QtyPart3 = "''";
                Component->PricePart3 = "''";
            } else if (Name == K.Set) {
                // The first two space-separated words give the variable and its formula. Double
                // quotes let a word hold spaces, and any further words are dropped.
                std::string Rest = Value, Variable, Formula;
                ExtractWord(Rest, Variable);
                ExtractWord(Rest, Formula);
                if (!Variable.empty() && !Formula.empty()) {
                    TSet* Set = Section->Settings.Add();
                    Set->Name = Variable;
                    Set->Value = Formula;
                }
            } else if (!Component) {
                break;
            } else if (Name == K.Qty) {
                std::string Third;
                // The quantity line's second part is the decimals expression.
                SplitExpr3(TrimBlanks(Value), Component->QtyExpr, Component->DecimalsExpr, Third);
                Component->QtyPart3 = thirdPart(Third);
            } else if (Name == K.PriceParts) {
                std::string Third;
                SplitExpr3(TrimBlanks(Value), Component->PriceExpr, Component->PricePart2, Third);
                Component->PricePart3 = thirdPart(Third);
            } else if (Name == K.Waste) {
                std::string Second, Third;
                // Only the waste line's first part is kept.
                SplitExpr3(TrimBlanks(Value), Component->WasteExpr, Second, Third);
            }
            break;
        }
    }
    return 0;
}
