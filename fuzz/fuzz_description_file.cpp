// One description file read from arbitrary bytes beside the demo
// installation's other file, then the product calculated, its automatic
// sizes computed and its choice groups written and read back. Built twice:
// OKNA_FUZZ_CALC_FILE fuzzes calc.exp (the product is the demo's okno2.001),
// otherwise the product file is fuzzed (beside the demo's calc.exp). Every
// failure must come back as an error code, never as a crash or a hang.

#include "calc/product/raschet.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const std::string DemoDir = OKNA_DEMO_RANGE_DIR;

// A file of its own per process, rewritten for every input.
const std::string& fuzzedFile()
{
    static const std::string path = "/tmp/okna-fuzz-" + std::to_string(::getpid()) + ".txt";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(fuzzedFile().c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
#ifdef OKNA_FUZZ_CALC_FILE
    TRaschet R(fuzzedFile(), DemoDir + "/wins/okno2.001", nullptr);
#else
    TRaschet R(DemoDir + "/calc.exp", fuzzedFile(), nullptr);
#endif
    if (R.ErrorCode != 0) return 0;
    R.Selections.SetText(R.Selections.GetText());
    std::string sizes;
    for (std::size_t k = 0, n = 0; k <= R.SizeNames.size(); ++k) {
        if (k < R.SizeNames.size() && R.SizeNames[k] != ',') continue;
        sizes += (sizes.empty() ? "" : ",") + R.SizeNames.substr(n, k - n) + "=" + std::to_string(700 + 100 * (k % 7));
        n = k + 1;
    }
    R.CalcAutoSizes(sizes);
    TWinDetList details, materials;
    double area = 0, glassArea = 0;
    std::string glass;
    R.Calculate(sizes, details, materials, area, glassArea, glass);
    return 0;
}
