#pragma once
// The calculation of one product from the calculation description file and
// the product's description file: detail rows, material rows, area, glazed
// area and glass text; the choice groups; the automatic sizes. Failures are
// reported by ErrorCode and ErrorText; nothing is thrown to the caller.

#include "calc/product/calc_desc.h"
#include "calc/formula/calculator.h"
#include "calc/formula/formula_cache.h"
#include "calc/formula/glob_vars.h"
#include "calc/formula/message_box.h"
#include "calc/product/product_desc.h"
#include "calc/product/result_rows.h"
#include "calc/product/selection.h"

#include <cstdint>
#include <string>

class TRaschet {
public:
    // Reads both files (ProductFile may be empty: the choice groups only).
    // MessageBox (not owned, may be null) shows the boxes of the automatic
    // sizes and of the formula function MESSAGE. Check ErrorCode first.
    TRaschet(const std::string& CalcFile, const std::string& ProductFile, TCalcMessageBox* MessageBox);
    TRaschet(const TRaschet&) = delete;
    TRaschet& operator=(const TRaschet&) = delete;

    // 0, or 3 with ErrorText; on an object whose construction failed, its
    // construction's code.
    int32_t Calculate(const std::string& Sizes, TWinDetList& Details, TWinDetList& Materials, double& Area,
                      double& GlassArea, std::string& Glass);
    // Computes the automatic sizes into AutoSizes, asking where the product
    // says so; always 0.
    int32_t CalcAutoSizes(const std::string& Sizes);
    void ApplySelections();

    void EvalToText(const std::string& Expr, int Decimals, double Factor, std::string& Text);
    void EvalToTextChecked(const std::string& Expr, int Decimals, double Factor, bool& Failed, std::string& Text);
    double EvalNumber(const std::string& Expr, double Factor);
    int32_t EvalInteger(const std::string& Expr);
    static double RoundTo(int Decimals, double Value);

    int32_t LoadCalcFile();
    int32_t LoadProductFile();
    void PrepareSizes();

    // Fields, in this order: C++ frees them in reverse, so the variant
    // groups release their formulas before the calculator goes, and the
    // calculator goes before the store its formulas point into.
    TGlobVars GlobVars;
    TCalculator Calculator;
    TVars Vars;
    TReplaceList Variants;
    TSettings IDs;
    TSettings Prices;
    TPriceSectList Sections;
    TPriceDets PriceDets;
    TWindow Window;
    int32_t ErrorCode = 0;
    std::string ErrorText;
    std::string CalcFileName;
    std::string ProductFileName;
    std::string SizeNames;
    TSelectionList Selections;
    TAutoSizes AutoSizes;

private:
    int32_t Calc(TWinDetList& Details, TWinDetList& Materials, double& Area, double& GlassArea, std::string& Glass);
    void SetUpVariables();
    bool EvalText(const std::string& Expr, std::string& Text);
    std::string EvalTextOrSelf(const std::string& Expr);
    int32_t IntegerThroughText(const std::string& Expr);
    double NumberThroughText(const std::string& Expr, int Decimals, double Factor);
    void ApplySettings(const TSettings& Settings);
    void ApplySection(const TPriceSect& Section);

    TCalcMessageBox* FMessageBox;
    // The evaluation routines compile each text once while its compile
    // stands (formula_cache.h); declared after Calculator, so freed before it.
    TFormulaCache FFormulas;
    int32_t FCreateError = 0;
    TVariable* FArt = nullptr;
    TVariable* FID = nullptr;
    TVariable* FSize[4] = {};
    TVariable* FDim = nullptr;
    TVariable* FTotDim = nullptr;
    TVariable* FDCount = nullptr;
};
