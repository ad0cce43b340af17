#pragma once
// What the calculation description file holds: variables, fixed values,
// aliases, variant groups with their options, and price sections.

#include "calc/product/owning_list.h"

#include <bitset>
#include <cstdint>
#include <string>

class TCalculator;
class TSelectionList;
struct TOperand;
struct TVariable;

// One NAME=VALUE line.
struct TSet {
    std::string Name;
    std::string Value;
};

// Lookups of the description lists compare blank-trimmed, upper-cased names;
// the first match wins.
class TSettings : public TMyList<TSet> {
public:
    TSet* FindByName(const std::string& Name) const;
};

// A variable declared in a description file.
struct TVAR {
    std::string Name;     // upper case
    std::string Str;      // start value of a text variable
    char Kind = 'N';      // 'N' or 'C'
    double Num = 0;       // start value of a number variable
    TVariable* Var = nullptr;  // its record in the store, bound by each calculation
};

class TVars : public TMyList<TVAR> {
public:
    TVAR* FindByName(const std::string& Name) const;
};

// A priced component of a price section.
struct TPriceDet {
    std::string Name;       // upper case; a text formula giving the material ID
    std::string QtyExpr;
    std::string PriceExpr;
    std::string WasteExpr;
    std::string QtyPart3;
    std::string PricePart3;
    std::string PricePart2;
    std::string DecimalsExpr;
    double Total = 0;
    double RoundedTotal = 0;
};

class TPriceDets : public TMyList<TPriceDet> {
public:
    // Compares with the stored (upper-case) Name exactly.
    TPriceDet* FindByName(const std::string& Name) const;
};

struct TPriceSect {
    std::string Name;     // upper case
    TPriceDets Dets;
    TSettings Settings;
};

class TPriceSectList : public TMyList<TPriceSect> {
public:
    TPriceSect* FindByName(const std::string& Name) const;
};

// One assignment NAME=formula of an option.
class TVarVal {
public:
    explicit TVarVal(TCalculator* Calculator) : Calculator(Calculator) {}
    ~TVarVal();
    TVarVal(const TVarVal&) = delete;
    TVarVal& operator=(const TVarVal&) = delete;

    // Compiles Expr anew; marks a failed compile or a kind that differs
    // from the target's.
    void Compile();
    // Gives the target's variable the formula's value (also a failed one's)
    // and keeps it as the target's start value; true when it evaluated.
    bool Execute();

    TOperand* Formula = nullptr;
    TCalculator* Calculator;
    bool Error = false;
    std::string ErrorText;
    TVAR* Target = nullptr;
    std::string Expr;
};

class TVarValList : public TMyList<TVarVal> {
public:
    explicit TVarValList(TCalculator* Calculator) : Calculator(Calculator) {}
    // A new assignment to the variable Name when Vars declares it.
    TVarVal* AddFor(const TVars& Vars, const std::string& Name);
    void CompileAll();
    void ExecuteAll();

    TCalculator* Calculator;
};

// One option of a variant group.
struct TReplaceChoice {
    explicit TReplaceChoice(TCalculator* Calculator) : VarVals(Calculator), Calculator(Calculator) {}

    TVarValList VarVals;
    TCalculator* Calculator;
    std::string Caption;
    std::string ID;
    std::string Sect, Art, Name, Det;
    std::bitset<256> NoComp;   // numbers 1 to 255
};

class TChoiceList : public TMyList<TReplaceChoice> {
public:
    explicit TChoiceList(TCalculator* Calculator) : Calculator(Calculator) {}
    TReplaceChoice* AddChoice() { return Add(Calculator); }
    // Compares IDs trimmed of codes 0..32 and upper-cased.
    TReplaceChoice* FindByID(const std::string& ID) const;

    TCalculator* Calculator;
};

// A variant group.
class TReplace {
public:
    explicit TReplace(TCalculator* Calculator) : Calculator(Calculator), Choices(Calculator) {}

    void SetItemIndex(int I);
    void SelectByID(const std::string& ID);

    TCalculator* Calculator;
    TChoiceList Choices;
    int32_t ItemIndex = -1;
    TReplaceChoice* Current = nullptr;
    std::string ID;        // upper case
    std::string Caption;
    std::string OrigSect, OrigArt, OrigName;
};

class TReplaceList : public TMyList<TReplace> {
public:
    explicit TReplaceList(TCalculator* Calculator) : Calculator(Calculator) {}
    TReplace* AddGroup() { return Add(Calculator); }
    TReplace* FindByID(const std::string& ID) const;
    // Fills List with one choice group per variant group, in file order.
    void BuildSelections(TSelectionList& List) const;

    TCalculator* Calculator;
};
