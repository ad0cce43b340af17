#pragma once
// Text tables of a calculation's results, for the golden tests of the demo
// product range and for reading them by eye (UTF-8).

#include "calc/product/raschet.h"

#include <string>

// Calculates ProductFile under the selection text and the sizes text and
// returns the results as a table: error, area, glass area, glass text,
// detail rows and material rows.
std::string DumpCalculation(const std::string& CalcFile, const std::string& ProductFile,
                            const std::string& Selection, const std::string& Sizes);
