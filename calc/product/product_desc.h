#pragma once
// What a product description file holds: the product's sizes, area formula,
// details, own variables and automatic sizes.

#include "calc/product/calc_desc.h"
#include "calc/product/owning_list.h"

#include <cstdint>
#include <string>

struct TDetail {
    std::string Art;       // text formula; "#" first marks a hidden detail
    std::string Name;      // text formula
    std::string Size;      // bracketed size formulas separated by commas
    std::string ExtraID;   // text formula naming a second price section
    bool Glass = false;
    std::string Quantity;  // count formula
    TSettings Settings;    // SET lines
};

using TDetails = TMyList<TDetail>;

struct TAutoSize {
    bool Used = false;         // named in the product's size list
    std::string Name;          // trimmed, upper case
    TVariable* Var = nullptr;  // the size's variable, set by the automatic-size calculation
    std::string Expr;
    bool Ask = false;
    std::string Question;      // empty: the standard question
    int32_t Index = 0;         // position in the size list, from 0
    int32_t Value = 0;
    std::string ValueText;

    // Copies everything but ValueText.
    void AssignTo(TAutoSize& Dest) const;
};

class TAutoSizes : public TMyList<TAutoSize> {
public:
    // Compares names trimmed of codes 0..32 and upper-cased.
    TAutoSize* FindByName(const std::string& Name) const;
};

struct TWindow {
    std::string Description;
    std::string Image;
    std::string Sizes;      // size names separated by spaces
    std::string AreaExpr;   // area in square millimetres
    std::string Total1;
    std::string Total2;
    int32_t Price = 0;
    TDetails Details;
    TVars Vars;             // the product's own number variables
    TAutoSizes AutoSizes;
};
