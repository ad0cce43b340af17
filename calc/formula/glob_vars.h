#pragma once
// The variable store of the formula language. Records keep their address from
// creation until the store is cleared: compiled formulas and the product
// calculation hold pointers to them.

#include "calc/formula/calc_value.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

struct TVariable {
    std::string Name;     // blank-trimmed, upper case (locale rule)
    TCalcValue Value;
    TVariable* Next = nullptr;
};

class TGlobVars {
public:
    TGlobVars() = default;
    TGlobVars(const TGlobVars&) = delete;
    TGlobVars& operator=(const TGlobVars&) = delete;

    // Sets the variable Name (trimmed, upper-cased) to a copy of Value,
    // creating it at the end of the chain when it does not exist.
    TVariable* SetVar(std::string_view Name, const TCalcValue& Value);
    // The variable Name (same normalisation), or nullptr.
    TVariable* FindVar(std::string_view Name);
    // Frees every record; pointers to them dangle from here on.
    void Clear();

    // The first record of the chain in creation order, or nullptr.
    TVariable* First() { return vars_.empty() ? nullptr : &vars_.front(); }

    // Changes whenever a record is created or the store is cleared: what a
    // name finds stays the same while it does not.
    uint64_t Generation() const { return generation_; }

private:
    TVariable* find(std::string_view Name);

    std::deque<TVariable> vars_;   // push_back never moves existing records
    uint64_t generation_ = 0;
};
