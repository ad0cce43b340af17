#pragma once
// Compiled formulas kept for use again, for a caller that compiles the same
// texts many times over one variable store (the product calculation does so
// for every detail). A kept compile is given out only while nothing that its
// outcome depended on has changed: no variable was created since and the
// store was not cleared (the store's generation), and every variable it
// looked up still has the kind it had. Otherwise the text is compiled again.
// So a kept compile is the compile TCalculator::Compile would give now: the
// same code, position, text, result kind and tree; only the evaluation of
// its formula is left to the caller, every time.

#include "calc/formula/calculator.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TKeptCompile {
    int Err = 0;
    int ErrPos = 0;
    std::string ErrText;
    TOperand* Formula = nullptr;   // registered with the calculator; null when the compile failed
    char Kind = '!';               // the result kind
};

class TFormulaCache {
public:
    explicit TFormulaCache(TCalculator& Calculator) : calc_(Calculator) {}
    ~TFormulaCache() { Clear(); }
    TFormulaCache(const TFormulaCache&) = delete;
    TFormulaCache& operator=(const TFormulaCache&) = delete;

    // The compile of Expr; the formula stays the cache's (do not free it)
    // until the next call with any text, which may replace it.
    const TKeptCompile& Compile(const std::string& Expr);
    // Frees every kept formula through the calculator.
    void Clear();

private:
    struct TEntry {
        std::string Text;
        std::size_t Hash = 0;
        TKeptCompile Compiled;
        std::vector<std::pair<const TVariable*, char>> Kinds;   // each variable looked up, with its kind
    };
    bool stillValid(const TEntry& e) const;
    // The entry of Text, made (not yet compiled) when there is none.
    TEntry& entry(const std::string& Text, bool& Made);

    TCalculator& calc_;
    uint64_t generation_ = 0;
    // A hash table of its own (open addressing, a power of two of slots, at
    // most half full): entries_ in the order made, slots_ their indices + 1.
    std::vector<TEntry> entries_;
    std::vector<uint32_t> slots_;
};
