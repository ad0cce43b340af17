#include "orders/position_calc.h"

#include "forms/row_check.h"
#include "orders/calc_files.h"
#include "orders/money_rules.h"
#include "calc/product/result_rows.h"
#include "shell/message_box.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <set>
#include <stdexcept>

namespace {

// The length of orderdetail.glass_type: a longer glass text is cut to it.
constexpr std::size_t kGlassTypeLength = 100;
// The length of materials.id: a longer ID names no material.
constexpr std::size_t kMaterialIdLength = 50;

} // namespace

TPositionCalc::TPositionCalc(db::Database& database, db::Transaction& transaction, QString programFolder,
                             TCalcMessageBox* boxes)
    : programFolder_(std::move(programFolder)),
      boxes_(boxes),
      order_(database, transaction),
      sizes_(database, transaction),
      lookup_(database, transaction),
      selection_(database, transaction),
      result_(database, transaction),
      basics_(database, transaction),
      update_(database, transaction),
      remove_(database, transaction),
      insert_(database, transaction),
      sums_(database, transaction),
      costs_(database, transaction)
{
}

TPositionCalc::TOkResult TPositionCalc::PricePosition(const TPositionInput& position, std::string& BasicMaterials)
{
    order_.setSql("select o.* from orders o, orderdetail od where o.code_order=od.code_order and od.code_pos=:pcode_pos");
    order_.param("pcode_pos").setInt(position.CodePos);
    const auto [K1, K2] = StoredCoefficients(order_);

    if (!LoadSizes(position.CodePos)) {
        return TOkResult::SizesMissing;
    }
    std::string Missing;
    if (!Raschet(position, BasicMaterials, Missing) && !Missing.empty()) {
        ShowError(ru("Отсутствует(ют) позиция(и) материала(ов) в справочнике для корректного расчета изделия (")
                  + Missing + ")");
    }

    const int32_t n = rusfmt::intFromText(position.QtyText);
    const TPositionSums sums = OkPositionSums(n, costs_.SM(position.CodePos), costs_.POS(position.CodePos), K1, K2);
    sums_.setSql("update orderdetail set basicmaterials=:pbasicmaterials, qty=:pqty, summa_sm=:psumma_sm, "
                 "summa_pos=:psumma_pos where code_pos=:pcode_pos");
    sums_.param("pbasicmaterials").setText(BasicMaterials);
    sums_.param("pqty").setInt(n);
    sums_.param("psumma_sm").setCents(sums.Sm.toCents());
    sums_.param("psumma_pos").setCents(sums.Pos.toCents());
    sums_.param("pcode_pos").setInt(position.CodePos);
    sums_.exec();
    requireRowUpdated(sums_);
    return TOkResult::Priced;
}

bool TPositionCalc::LoadSizes(int32_t codePos)
{
    sizes_.setSql("select * from sizes where code_pos=:pcode_pos order by num_size");
    sizes_.param("pcode_pos").setInt(codePos);
    sizes_.open();
    for (sizes_.first(); !sizes_.eof(); sizes_.next()) {
        const db::Value& value = sizes_.field("value_size");
        if (value.isNull() || value.asText().empty()) {
            return false;
        }
    }
    return true;
}

bool TPositionCalc::Raschet(const TPositionInput& position, std::string& BasicMaterials, std::string& Missing)
{
    Missing.clear();
    std::string error;
    const std::unique_ptr<TRaschet> calculation = CreateCalculation(programFolder_, position.ProdFile, boxes_, error);
    if (!calculation) {
        ShowError(error);
        return false;
    }
    TWinDetList details;
    TWinDetList materials;

    if (BasicMaterials.empty()) {
        calculation->Selections.SetText(position.DefaultSelection);
        BasicMaterials = calculation->Selections.GetText();
        selection_.setSql("update orderdetail set basicmaterials=:p where code_pos=:pcode_pos");
        selection_.param("p").setText(BasicMaterials);
        selection_.param("pcode_pos").setInt(position.CodePos);
        selection_.exec();
        requireRowUpdated(selection_);
    } else {
        calculation->Selections.SetText(BasicMaterials);
    }

    std::string sizes;
    for (sizes_.first(); !sizes_.eof(); sizes_.next()) {
        if (!sizes.empty()) {
            sizes += ',';
        }
        sizes += sizes_.field("name_size").asText() + "=" + sizes_.field("value_size").asText();
    }

    double area = 0;
    double glassArea = 0;
    std::string glass;
    if (calculation->Calculate(sizes, details, materials, area, glassArea, glass) != 0) {
        ShowError(calculation->ErrorText);
        return false;
    }

    const int32_t quantity = rusfmt::intFromText(position.QtyText);
    result_.setSql("update orderdetail set glass_type=:p, winsq=:pwinsq where code_pos=:pcode_pos");
    result_.param("p").setText(glass.substr(0, kGlassTypeLength));
    result_.param("pwinsq").setCents(AreaCents(quantity, area));
    result_.param("pcode_pos").setInt(position.CodePos);
    result_.exec();
    requireRowUpdated(result_);

    // The position's basic materials become the calculation's: a row that
    // stays is updated in place, so that OKs repeated in the run's one
    // transaction leave no dead record versions behind.
    basics_.setSql("select distinct p.code_material from positions p, materials m where p.code_material+0=m.code_material "
                   "and p.code_pos=:pcode_pos and m.prizsm=0");
    basics_.param("pcode_pos").setInt(position.CodePos);
    basics_.open();
    std::set<int32_t> before;
    for (; !basics_.eof(); basics_.next()) {
        before.insert(basics_.field("code_material").asInt());
    }
    basics_.close();
    std::set<int32_t> gone = before;

    bool found = true;
    for (const auto& row : materials) {
        const int32_t code = GetIDbyName(row->Art);
        if (code > 0) {
            StoreMaterial(position.CodePos, code, CentsHalfAway(row->Qty), before.contains(code));
            gone.erase(code);
        } else {
            found = false;
            Missing += (Missing.empty() ? "" : ", ") + row->Art;
        }
    }
    for (const int32_t code : gone) {
        RemoveMaterial(position.CodePos, code);
    }
    return found;
}

void TPositionCalc::StoreMaterial(int32_t codePos, int32_t code, int64_t qtyCents, bool present)
{
    if (present) {
        update_.setSql("update positions set qty=:pqty where code_pos=:pcode_pos and code_material+0=:pcode_material");
        update_.param("pqty").setCents(qtyCents);
        update_.param("pcode_pos").setInt(codePos);
        update_.param("pcode_material").setInt(code);
        update_.exec();
        if (update_.rowsAffected() == 1) {
            return;
        }
        RemoveMaterial(codePos, code);   // one row per material
    }
    insert_.setSql({"insert into positions (code_pos, code_material, qty)", "values (:pcode_pos, :pcode_material, :pqty)"});
    insert_.param("pcode_pos").setInt(codePos);
    insert_.param("pcode_material").setInt(code);
    insert_.param("pqty").setCents(qtyCents);
    insert_.exec();
}

void TPositionCalc::RemoveMaterial(int32_t codePos, int32_t code)
{
    remove_.setSql("delete from positions where code_pos=:pcode_pos and code_material+0=:pcode_material");
    remove_.param("pcode_pos").setInt(codePos);
    remove_.param("pcode_material").setInt(code);
    remove_.exec();
}

int32_t TPositionCalc::GetIDbyName(const std::string& ID)
{
    if (ID.size() > kMaterialIdLength) {
        return -1;
    }
    // The least code of the material: "code_material+0" keeps Firebird on the
    // ID index (on the key itself it walks the whole primary key in order).
    lookup_.setSql("select min(code_material+0) as code_material from materials where ID=:pID and prizsm=0");
    lookup_.param("pID").setText(ID);
    lookup_.open();
    const db::Value code = lookup_.isEmpty() ? db::Value() : lookup_.field("code_material");
    lookup_.close();
    return code.isNull() ? -1 : code.asInt();
}
