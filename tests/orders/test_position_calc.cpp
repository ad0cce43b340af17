// The position's calculation turned into rows (Raschet) and OK's pricing,
// on description files written by the test.

#include "positions_fixture.h"
#include "orders/position_calc.h"
#include "shell/calc_boxes.h"
#include "support/rus.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

const char* const kCalcFile = R"([VARS]
_STEKLO='без выбора'
[VARIANTS]
ИД=ПРОФИЛЬ
ЗАГОЛОВОК='Профиль'
ВЫБОР=CAPT='Первый',ID=P1,VARS=[_STEKLO='один']
ВЫБОР=CAPT='Второй',ID=P2,VARS=[_STEKLO='два']
[DESCRIPTION]
[РАМА]
ДЕТАЛЬ='MAT-A'
КОЛИЧ=2*(_SIZE1+_SIZE2)/1000,2
ДЕТАЛЬ='MAT-X'
КОЛИЧ=1
ДЕТАЛЬ='MAT-Y'
КОЛИЧ=2
)";

const char* const kProductFile = R"([ОКНО]
ОПИСАНИЕ=Тест
РАЗМЕРЫ=W H
ПЛОЩАДЬ=W*H
[ДЕТАЛЬ]
АРТИКУЛ='РАМА'
НАИМЕНОВАНИЕ='Рама'
КОЛИЧЕСТВО=1
РАЗМЕР=[W],[H]
)";

// One position of quantity 3 of a product whose calculation gives MAT-A
// 2 x (W + H) / 1000, MAT-X 1 and MAT-Y 2, with W = 1000, H = 1250: area 1.25.
class PositionCalc : public PositionsTest {
protected:
    PositionCalc()
    {
        writeFile("calc.exp", kCalcFile);
        writeFile("wins/test.001", kProductFile);
        matA_ = addMaterial("'MAT-A', 10.00, 0, 0, 'м', 1");
        order_ = addOrderWith("1", "1");
        position_ = addPosition(order_, addProduct("Тест", "test.001"), "3");
        exec("insert into sizes (code_pos, name_size, value_size) values (" + std::to_string(position_) + ", 'W', '1000')");
        exec("insert into sizes (code_pos, name_size, value_size) values (" + std::to_string(position_) + ", 'H', '1250')");
        input_ = {position_, "test.001", "3", ""};
    }

    // Raschet after loading the sizes, as OK runs it.
    bool raschet(std::string& missing)
    {
        EXPECT_TRUE(calc_.LoadSizes(position_));
        return calc_.Raschet(input_, basic_, missing);
    }

    std::vector<std::string> rows()
    {
        return column("select m.id, p.qty from positions p, materials m where p.code_material=m.code_material and "
                      "p.code_pos=" + std::to_string(position_) + " order by m.id, p.qty");
    }

    TPositionCalc calc_{frmMain->IBDatabase, frmMain->IBTransaction, folder(), &calcMessageBox()};
    TPositionInput input_;
    std::string basic_;
    int matA_ = 0;
    int order_ = 0;
    int position_ = 0;
};

TEST_F(PositionCalc, FoundMaterialsAreInsertedAndTheOthersListed)
{
    std::string missing;
    EXPECT_FALSE(raschet(missing));
    EXPECT_EQ(missing, "MAT-X, MAT-Y");
    EXPECT_THAT(rows(), ElementsAre("MAT-A|4,5"));
    // glass and area are stored all the same: 3 x 1.25 = 3.75
    EXPECT_EQ(orderdetail("glass_type, winsq", position_), "один|3,75");
    EXPECT_TRUE(boxes_.shown().empty());   // OK reports the missing IDs, not Raschet

    addMaterial("'MAT-X', 1.00, 0, 0, 'шт', 1");
    addMaterial("'MAT-Y', 2.00, 0, 0, 'шт', 1");
    EXPECT_TRUE(raschet(missing));
    EXPECT_EQ(missing, "");
    // a second run replaces what the first inserted
    EXPECT_TRUE(raschet(missing));
    EXPECT_THAT(rows(), ElementsAre("MAT-A|4,5", "MAT-X|1", "MAT-Y|2"));
}

TEST_F(PositionCalc, AdditionalMaterialsSurviveAndBasicOnesAddedByHandGo)
{
    const int extra = addMaterial("'EXTRA', 5.00, 0, 1, 'шт', 1");
    const int hand = addMaterial("'HAND', 5.00, 0, 0, 'шт', 1");
    addRow(position_, extra, "2");
    addRow(position_, hand, "7");
    addRow(position_, matA_, "9");   // a material of the calculation added by hand twice
    addRow(position_, matA_, "8");
    std::string missing;
    raschet(missing);
    EXPECT_THAT(rows(), ElementsAre("EXTRA|2", "MAT-A|4,5"));
    raschet(missing);
    EXPECT_THAT(rows(), ElementsAre("EXTRA|2", "MAT-A|4,5"));
}

// OK repeated on a position writes only what changed: rows whose quantity
// stays keep their place (no delete and insert), a changed or NULL quantity
// is updated in place, two rows of one material become one, and a basic
// material the calculation no longer gives goes. The rows are those the
// calculation gives, whatever the position had.
TEST_F(PositionCalc, ARepeatedOkWritesWhatChangedAndLeavesTheSameRows)
{
    const int matX = addMaterial("'MAT-X', 1.00, 0, 0, 'шт', 1");
    const int matY = addMaterial("'MAT-Y', 2.00, 0, 0, 'шт', 1");
    const auto places = [this] {
        return column("select m.id, p.rdb$db_key from positions p, materials m where p.code_material=m.code_material "
                      "and p.code_pos=" + std::to_string(position_) + " order by m.id");
    };
    const auto ok = [this] {
        EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::Priced);
        EXPECT_TRUE(boxes_.shown().empty());
    };
    ok();
    const std::vector<std::string> first = rows();
    EXPECT_THAT(first, ElementsAre("MAT-A|4,5", "MAT-X|1", "MAT-Y|2"));
    const std::vector<std::string> placed = places();
    ok();   // nothing changed
    EXPECT_EQ(rows(), first);
    EXPECT_EQ(places(), placed);

    exec("update sizes set value_size='2000' where name_size='W'");   // MAT-A 2 x (2000 + 1250) / 1000
    exec("update positions set qty=null where code_material=" + std::to_string(matY));
    addRow(position_, matX, "1");
    const int hand = addMaterial("'HAND', 5.00, 0, 0, 'шт', 1");
    addRow(position_, hand, "7");
    const std::string placeOfA = places()[1];   // after HAND
    const std::string placeOfY = places()[4];
    ok();
    EXPECT_THAT(rows(), ElementsAre("MAT-A|6,5", "MAT-X|1", "MAT-Y|2"));
    EXPECT_EQ(places()[0], placeOfA);   // updated in place
    EXPECT_EQ(places()[2], placeOfY);
    EXPECT_EQ(orderdetail("winsq, summa_pos", position_), "7,5|210");   // 3 x 2,5 and 3 x (6,5 x 10 + 1 + 2 x 2)
    ok();   // nothing changed again
    EXPECT_THAT(rows(), ElementsAre("MAT-A|6,5", "MAT-X|1", "MAT-Y|2"));
}

// A description file may name a material that the catalogue keeps as an
// additional one. Such a row would be inserted at every OK and never deleted
// (the calculation deletes basic materials only), so the sums would grow
// with each OK: it counts as missing.
TEST_F(PositionCalc, AMaterialKeptAsAdditionalCountsAsMissing)
{
    addMaterial("'MAT-X', 1.00, 0, 1, 'шт', 1");
    addMaterial("'MAT-Y', 2.00, 0, 0, 'шт', 1");
    EXPECT_EQ(calc_.GetIDbyName("MAT-X"), -1);
    EXPECT_EQ(calc_.GetIDbyName("MAT-A"), matA_);
    EXPECT_EQ(calc_.GetIDbyName(std::string(60, 'A')), -1);   // longer than any ID
    // more IDs than one lookup takes: each answered in its place
    std::vector<std::string> ids(40, "NONE");
    ids[0] = ids[35] = "MAT-A";
    ids[33] = "MAT-X";
    ids[36] = std::string(60, 'A');
    const std::vector<int32_t> codes = calc_.LookUpIDs(ids);
    ASSERT_EQ(codes.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(codes[i], ids[i] == "MAT-A" ? matA_ : -1) << i;
    }
    std::string missing;
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(raschet(missing));
        EXPECT_EQ(missing, "MAT-X");
        EXPECT_THAT(rows(), ElementsAre("MAT-A|4,5", "MAT-Y|2"));
    }
}

// With an empty default selection text the position's text is made from the
// choice groups and stored; it stays the position's text, so that OK does
// not overwrite it with the empty one.
TEST_F(PositionCalc, AStoredSelectionTextBecomesThePositionsText)
{
    std::string missing;
    raschet(missing);
    EXPECT_EQ(basic_, "\"" + rus("ПРОФИЛЬ") + "=\"");
    EXPECT_EQ(orderdetail("basicmaterials", position_), "\"ПРОФИЛЬ=\"");

    basic_ = rus("\"профиль=P2\"");   // a text of the position's own is applied, not stored
    raschet(missing);
    EXPECT_EQ(orderdetail("basicmaterials, glass_type", position_), "\"ПРОФИЛЬ=\"|два");

    boxes_.answer(IDOK);   // the missing IDs
    basic_.clear();
    EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::Priced);
    EXPECT_EQ(orderdetail("basicmaterials", position_), "\"ПРОФИЛЬ=\"");
}

TEST_F(PositionCalc, AMissingFileOrARefusedSizeWritesNothing)
{
    std::string missing;
    boxes_.answer(IDOK);
    input_.ProdFile = "nofile.001";
    EXPECT_FALSE(raschet(missing));
    input_.ProdFile = "../test.001";   // a name that is not bare is not looked up
    boxes_.answer(IDOK);
    EXPECT_FALSE(raschet(missing));
    EXPECT_EQ(missing, "");
    const std::string wins = folder().toStdString() + "/wins/";
    EXPECT_THAT(boxes_.log(), ElementsAre("Не найден файл " + wins + "nofile.001 | Ошибка | 0x2010",
                                          "Не найден файл " + wins + "../test.001 | Ошибка | 0x2010"));
    EXPECT_EQ(orderdetail("basicmaterials, glass_type, winsq", position_), "||");

    boxes_.clear();
    input_.ProdFile = "test.001";
    exec("update sizes set value_size='-5' where name_size='W'");
    boxes_.answer(IDOK);
    EXPECT_FALSE(raschet(missing));
    EXPECT_THAT(boxes_.log(), ElementsAre("Неверный размер | Ошибка | 0x2010"));
    // the default selection is the position's even when its calculation fails
    EXPECT_EQ(orderdetail("basicmaterials, glass_type, winsq", position_), "\"ПРОФИЛЬ=\"||");
    EXPECT_TRUE(rows().empty());
}

TEST_F(PositionCalc, OkPricesThePositionAndReportsTheMissingMaterials)
{
    // 3 x MAT-A 4.50 x 10.00 = 135.00 (K1 = K2 = 1)
    boxes_.answer(IDOK);
    EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::Priced);
    EXPECT_THAT(boxes_.log(), ElementsAre("Отсутствует(ют) позиция(и) материала(ов) в справочнике для корректного "
                                          "расчета изделия (MAT-X, MAT-Y) | Ошибка | 0x2010"));
    EXPECT_EQ(orderdetail("qty, summa_sm, summa_pos", position_), "3|0|135");

    // a quantity that is no whole number stops OK before its update
    input_.QtyText = "";
    EXPECT_THROW(calc_.PricePosition(input_, basic_), std::runtime_error);
    EXPECT_EQ(orderdetail("qty, summa_pos", position_), "3|135");
}

// After a failed calculation (its error is shown) OK still prices the
// position, from the material rows it already had.
TEST_F(PositionCalc, OkAfterAFailedCalculationPricesTheRowsThePositionHad)
{
    addRow(position_, matA_, "1.00");
    input_.ProdFile = "nofile.001";
    input_.QtyText = "2";
    boxes_.answer(IDOK);
    EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::Priced);
    EXPECT_EQ(boxes_.shown().size(), 1u);   // the calculation's error alone
    EXPECT_EQ(orderdetail("qty, summa_pos", position_), "2|20");
}

TEST_F(PositionCalc, OkRefusesSizesWithoutValuesAndAGonePosition)
{
    exec("update sizes set value_size='' where name_size='H'");
    EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::SizesMissing);
    exec("update sizes set value_size=null where name_size='H'");
    EXPECT_EQ(calc_.PricePosition(input_, basic_), TPositionCalc::TOkResult::SizesMissing);
    EXPECT_EQ(orderdetail("qty, glass_type, summa_pos", position_), "3||");

    exec("delete from orders");
    try {
        calc_.PricePosition(input_, basic_);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(utf8(e.what()), StartsWith("Запись не найдена"));
    }
}

TEST_F(PositionCalc, APositionWithoutSizesPassesTheCheck)
{
    exec("delete from sizes");
    EXPECT_TRUE(calc_.LoadSizes(position_));
}

} // namespace
