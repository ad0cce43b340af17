#include "calc/formula/formula_cache.h"

bool TFormulaCache::stillValid(const TEntry& e) const
{
    for (const auto& [var, kind] : e.Kinds) {
        if (var->Value.Kind != kind) return false;
    }
    return true;
}

const TKeptCompile& TFormulaCache::Compile(const std::string& Expr)
{
    // A created variable may give a name that failed to compile its meaning,
    // and a cleared store leaves the kept trees pointing at nothing.
    if (calc_.GlobVars().Generation() != generation_) {
        Clear();
        generation_ = calc_.GlobVars().Generation();
    }
    auto [it, added] = entries_.try_emplace(Expr);
    TEntry& e = it->second;
    if (!added) {
        if (stillValid(e)) return e.Compiled;
        calc_.FreeFormula(e.Compiled.Formula);
    }
    TCalcValue kind;
    TKeptCompile& c = e.Compiled;
    calc_.Compile(Expr, c.Err, c.ErrPos, c.ErrText, c.Formula, kind);
    c.Kind = kind.Kind;
    e.Kinds.clear();
    for (const TVariable* var : calc_.CompiledVariables()) e.Kinds.emplace_back(var, var->Value.Kind);
    return c;
}

void TFormulaCache::Clear()
{
    for (auto& [text, e] : entries_) calc_.FreeFormula(e.Compiled.Formula);
    entries_.clear();
}
