#pragma once
// Result rows of one product calculation: detail rows and material rows.

#include "calc/product/owning_list.h"

#include <cstdint>
#include <string>

struct TWinDet {
    std::string Art;        // detail article, or material ID (upper-case)
    std::string Name;       // detail name; empty in material rows
    int32_t SizeCount = 0;  // number of size formulas evaluated; may exceed 4
    int32_t Count = 0;      // detail count
    double Qty = 0;         // material quantity
    int32_t Size1 = 0;
    int32_t Size2 = 0;
    int32_t Size3 = 0;
    int32_t Size4 = 0;
};

class TWinDetList : public TClassList<TWinDet> {
public:
    // The first row whose article, trimmed of codes 0..32 and upper-cased,
    // equals Art treated the same way; when none and CanCreate, a new row
    // with that normalised article.
    TWinDet* FindByArt(const std::string& Art, bool CanCreate);
};
