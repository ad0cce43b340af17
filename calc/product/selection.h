#pragma once
// The choice groups of a calculation and the selection text that stores the
// chosen options.

#include "calc/product/owning_list.h"

#include <cstddef>
#include <string>

struct TOneSelection {
    std::string Value;    // the option's ID, trimmed and upper-case
    std::string Caption;
};

class TSelection : public TClassList<TOneSelection> {
public:
    std::string ID;       // the group's ID, trimmed and upper-case
    std::string Caption;
    std::string Value;    // the chosen option's ID; empty: the first option
    void* Control = nullptr;  // set by the choice dialog; never read here

    // Index of the first option whose Value matches V (trimmed, upper-cased);
    // 0 when none, so that the first option is taken.
    std::size_t IndexOfValue(const std::string& V) const;
};

class TSelectionList : public TClassList<TSelection> {
public:
    TSelection* FindByID(const std::string& ID) const;
    // "ID=Value" of every group in double quotes, joined by commas.
    std::string GetText() const;
    // Sets the Value of every group the text names (the first item naming a
    // group wins); other groups and unknown names are left alone.
    void SetText(const std::string& Text);
};
