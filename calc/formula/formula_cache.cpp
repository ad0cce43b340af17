/*
 * Keeps compiled formulas keyed by their text in an open-addressing hash table of its own. Compile
 * first drops everything when the store's generation has moved. It then finds or makes the entry
 * and returns the kept compile if every recorded variable kind still holds. Otherwise it frees the
 * old tree and compiles the text again in place, recording the kind of each variable that the
 * compile looked up.
 */
#include "calc/formula/formula_cache.h"

#include <functional>

bool TFormulaCache::stillValid(const TEntry& e) const
{
    for (const auto& [var, kind] : e.Kinds) {
        // A variable whose kind changed could change the type check, so the kept result is
        // refused.
        if (var->Value.Kind != kind) return false;
    }
    return true;
}

TFormulaCache::TEntry& TFormulaCache::entry(const std::string& Text, bool& Made)
{
    const std::size_t hash = std::hash<std::string>{}(Text);
    // The table grows once it is half full, for example 32 entries in 64 slots becoming 128 slots,
    // and every entry is rehashed. Keeping the table at most half full guarantees that each probe
    // reaches an empty slot.
    if (entries_.size() * 2 >= slots_.size()) {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            // Because the slot count is a power of two, masking with it minus one replaces the
            // modulo.
            std::size_t s = entries_[k].Hash & (slots_.size() - 1);
            while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
            slots_[s] = static_cast<uint32_t>(k + 1);
        }
    }
    std::size_t s = hash & (slots_.size() - 1);
    // Linear probing is used. A slot holding 0 is empty, which is why entries are stored as index
    // + 1.
    for (; slots_[s] != 0; s = (s + 1) & (slots_.size() - 1)) {
        TEntry& e = entries_[slots_[s] - 1];
        if (e.Hash == hash && e.Text == Text) {
            Made = false;
            return e;
        }
    }
    Made = true;
    // A new entry has no compile yet; Compile fills it in right after.
    entries_.push_back(TEntry{Text, hash, {}, {}});
    slots_[s] = static_cast<uint32_t>(entries_.size());
    return entries_.back();
}

const TKeptCompile& TFormulaCache::Compile(const std::string& Expr)
{
    // A created variable may give a name that failed to compile its meaning,
    // and a cleared store leaves the kept trees pointing at nothing.
    if (calc_.GlobVars().Generation() != generation_) {
        Clear();
        generation_ = calc_.GlobVars().Generation();
    }
    bool made = false;
    TEntry& e = entry(Expr, made);
    if (!made) {
        if (stillValid(e)) return e.Compiled;
        // The stale tree goes back to the calculator before the same entry is compiled again.
        calc_.FreeFormula(e.Compiled.Formula);
    }
    TCalcValue kind;
    TKeptCompile& c = e.Compiled;
    calc_.Compile(Expr, c.Err, c.ErrPos, c.ErrText, c.Formula, kind);
    c.Kind = kind.Kind;
    e.Kinds.clear();
    // The variables are recorded in lookup order, together with their current kinds, for
    // stillValid to check later.
    for (const TVariable* var : calc_.CompiledVariables()) e.Kinds.emplace_back(var, var->Value.Kind);
    return c;
}

void TFormulaCache::Clear()
{
    // Entries are freed from the last, so each lookup in the calculator's registry, which searches
    // from its back, mostly ends near that end.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) calc_.FreeFormula(e->Compiled.Formula);
    entries_.clear();
    slots_.clear();
}
