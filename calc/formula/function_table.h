#pragma once
// The table of the built-in functions of the formula language: names,
// parameter counts and kinds, result kinds. Functions are numbered 1..87.

#include <array>
#include <cstdint>
#include <string_view>

struct TFuncDef {
    const char* Name;
    int32_t ParamCount;    // -1: up to 32 arguments of any kinds
    char ParamKinds[4];    // the first ParamCount apply
    char ResultKind;
};

constexpr int FuncCount = 87;
constexpr int MaxFuncArgs = 32;
extern const std::array<TFuncDef, FuncCount> FuncTable;

// The function numbered Index (1..87).
inline const TFuncDef& FuncDef(int Index) { return FuncTable[static_cast<std::size_t>(Index - 1)]; }

// The number of the first entry whose name equals Name exactly, or -1.
int FindFunction(std::string_view Name);
