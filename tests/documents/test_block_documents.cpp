// The documents of position blocks filled from small structs into small
// templates made in the test, read back by the tests' own reader and linted:
// the technical card (blocks on pages of their own, the calculation of each
// position as its block comes, details, a missing or undecodable drawing, a
// position without details) and the commercial offer (blocks one after another,
// credit and non-credit sums, additional materials, pic2 or pic1).

#include "fill_fixture.h"
#include "test_images.h"

#include "documents/commercial_offer.h"
#include "documents/technical_card.h"
#include "support/rus.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Builds small WordprocessingML templates with the row, cells and para helpers and fills them
// through the fixture's filled. filled runs a fill callback on a DocumentFill and returns the
// document as lines: cells joined by " | ", pictures as "<IMG part size>", page breaks as
// "<PAGE>". The fill's error message ends up in error_. Card tests take their data from orderCard
// and cardPosition and their details and material names from the lambdas in cardSources; offer
// tests build theirs with offer and offerPosition. SetUp writes the test pictures into the wins
// folder, where both documents look pictures up.
std::string row(const std::vector<std::string>& cells)
{
    // Each cell's content goes into a bare w:tc without cell properties.
    std::string out = "<w:tr>";
    for (const std::string& cell : cells) out += "<w:tc>" + cell + "</w:tc>";
    return out + "</w:tr>";
}

// Each text becomes a one-paragraph cell after the given leading cells. cells({"a"}, {frame})
// makes a two-cell row with the frame first, so filled lines read "<IMG …> | Заказ …", or " |
// Заказ …" once the frame is dropped.
std::string cells(const std::vector<std::string>& texts, std::vector<std::string> start = {})
{
    for (const std::string& text : texts) start.push_back(para(text));
    return row(start);
}

// The block marker paragraph that follows table 1 in both templates.
const std::string kMarker = para("<<NEXTTABLE>>");

// Table 1 the block with its frame, row 5 the detail row; an order
// placeholder also after the block.
const std::string kCardTemplate =
    "<w:tbl>" + cells({"Заказ <<code_order>> дог. <<dog_order>> от <<date_order>>, <<client>>"}, {floatingFrameParagraph()}) +
    cells({"<<name>>, <<qty>> шт., поз. <<code_pos>>", "<<sizes>>; <<addr>>"}) + cells({"Детали"}) +
    cells({"№", "Артикул", "Деталь", "Кол-во", "Размер"}) + cells({"<<N>>", "<<Art>>", "<<name_det>>", "<<kol>>", "<<size>>"}) +
    "</w:tbl>" + kMarker + para("Итого по заказу <<code_order>> клиента <<client>>");

// Table 1 the block with its frame; rows 2 to 4 the additional materials,
// row 4 the material row.
const std::string kOfferTemplate =
    para("Предложение <<MyFirm>> по заказу <<code_order>> от <<date_order>> на <<date_r>> для <<client>>") +
    "<w:tbl>" + cells({"<<name>> (<<vid>>) <<sizes>>, <<GLASSTYPE>>, <<count>> шт."}, {floatingFrameParagraph()}) +
    cells({"Дополнительные материалы"}) + cells({"Артикул", "Материал", "Цена", "Кол-во", "Сумма"}) +
    cells({"<<Art>>", "<<Name_m>>", "<<Price_m>>", "<<Kol>>", "<<Summa>>"}) +
    cells({"<<Price_dop>>/<<Price_dop_credit>>", "<<Mont>>/<<Mont_credit>>", "<<Price_izd>>/<<Price_izd_credit>>",
           "<<Price_all>>/<<Price_credit>>"}) +
    "</w:tbl>" + kMarker + para("Итого: <<total>>, в кредит <<Credit>>");

class BlockDocuments : public DocumentFillTest {
protected:
    void SetUp() override
    {
        DocumentFillTest::SetUp();
        // Pictures are looked up in wins, next to the description files.
        std::filesystem::create_directories(path("wins"));
        // a.png is lower case and B.JPG upper case, so the lookups "b.jpg" and "B.jpg" check that
        // file names are found without regard to case.
        writeFile(path("wins/a.png"), kPng);
        writeFile(path("wins/B.JPG"), kJpeg);
    }

    // Ends with a separator, since callers append file names to it.
    std::string wins() const { return path("wins/"); }
};

// ---- technical card -------------------------------------------------------

docs::CardPosition cardPosition(int code, const char* product, const char* picture)
{
    // Qty 3, so each detail count shows multiplied, e.g. "2x3=6". `product` is both the
    // description file the calculation keys on and the name shown in the block.
    return {db::Value::integer(code), db::Value::integer(3), text(product), text(picture), rus(product), "",
            rus("W=1200,H=800")};
}

docs::CardDetail detail(const char* art, const char* name, int count, std::vector<int32_t> sizes)
{
    return {rus(art), rus(name), count, std::move(sizes)};
}

// Details by the product (the position's description file); the catalogue
// knows the material "РАМА".
docs::CardSources cardSources(const std::string& wins, std::vector<std::string>* calculated = nullptr)
{
    // Stands in for the details calculation: it records each ProductFile it is asked for, throws
    // for "Сломанное", returns no details for "Пустое", and otherwise returns a РАМА detail with
    // two sizes and an unnamed-by-catalogue ИМПОСТ without sizes.
    return {wins,
            [calculated](const docs::CardPosition& position) {
                if (calculated) calculated->push_back(utf8(position.ProductFile));
                if (position.ProductFile == rus("Сломанное")) throw std::runtime_error(rus("Не найден файл сломанное"));
                if (position.ProductFile == rus("Пустое")) return std::vector<docs::CardDetail>{};
                return std::vector<docs::CardDetail>{detail("РАМА", "", 2, {1200, 800}),
                                                     detail("ИМПОСТ", "Импост", 1, {})};
            },
            [](const std::string& id) {
                // Only РАМА has catalogue names. Its detail shows "101.58 | Рама белая", while
                // ИМПОСТ keeps an empty article and its own name "Импост".
                return id == rus("РАМА") ? docs::MaterialNames{rus("101.58"), rus("Рама белая")} : docs::MaterialNames{};
            }};
}

docs::TechnicalCardData orderCard(std::vector<docs::CardPosition> positions)
{
    docs::TechnicalCardData data;
    // Order code "000007", contract "000042", and an empty address, which the card prints as "нет
    // адреса".
    data.Order = {"000007", "000042", db::Value::date({14, 12, 2026}), text("Иванов"), text("")};
    data.Positions = std::move(positions);
    // true selects the order card: every block on its own page, and order placeholders filled
    // everywhere, unlike the position card.
    data.OrderCard = true;
    return data;
}

// The first row of a block whose frame was dropped: an empty first cell, then the order line.
const char* const kOrderRow = " | Заказ 000007 дог. 000042 от 14 декабря 2026 г., Иванов";

TEST_F(BlockDocuments, TheOrderCardPutsEveryBlockOnItsOwnPageWithItsOwnDrawingAndDetails)
{
    const std::vector<std::string> block1 = {
        "<IMG word/media/image1.png 1440000*1080000>" + std::string(kOrderRow),
        "Окно, 3 шт., поз. 000011 | W=1200,H=800; нет адреса", "Детали", "№ | Артикул | Деталь | Кол-во | Размер",
        "1 | 101.58 | Рама белая | 2x3=6 | 1200x800", "2 |  | Импост | 1x3=3 | "};
    // no drawing, no details: the frame is gone and the detail row emptied
    const std::vector<std::string> block2 = {kOrderRow, "Дверь, 3 шт., поз. 000012 | W=1200,H=800; нет адреса", "Детали",
                                             "№ | Артикул | Деталь | Кол-во | Размер", " |  |  |  | "};
    std::vector<std::string> block3 = block1;
    // The balcony's JPEG becomes image2 because the door between them adds no picture.
    block3[0] = "<IMG word/media/image2.jpeg 1440000*1080000>" + std::string(kOrderRow);
    block3[1] = "Балкон, 3 шт., поз. 000013 | W=1200,H=800; нет адреса";
    const std::string total = "Итого по заказу 000007 клиента Иванов";

    const docs::CardPosition window = cardPosition(11, "Окно", "a.png");
    // "Пустое" yields no details, and "../wins/a.png" is no bare name, so this block loses its
    // frame and its detail row is emptied.
    const docs::CardPosition door = cardPosition(12, "Пустое", "../wins/a.png");
    docs::CardPosition balcony = cardPosition(13, "Балкон", "b.jpg");   // found without regard to case
    docs::CardPosition emptyDoor = door;
    // Only the shown name changes; ProductFile stays "Пустое", which the calculation lambda keys
    // on.
    emptyDoor.Name = text("Дверь");

    std::vector<std::string> expected = block1;
    // The empty line is the marker paragraph, emptied after the last block.
    expected.insert(expected.end(), {"", total});
    EXPECT_THAT(filled(kCardTemplate, [&](docs::DocumentFill& f) { fillTechnicalCard(f, orderCard({window}), cardSources(wins())); }),
                ElementsAreArray(expected));

    expected = block1;
    expected.push_back("<PAGE>");
    expected.insert(expected.end(), block2.begin(), block2.end());
    expected.insert(expected.end(), {"", total});
    EXPECT_THAT(filled(kCardTemplate,
                       [&](docs::DocumentFill& f) { fillTechnicalCard(f, orderCard({window, emptyDoor}), cardSources(wins())); }),
                ElementsAreArray(expected));

    // Removes only the total, keeping the empty paragraph that follows block 2.
    expected.pop_back();
    expected.push_back("<PAGE>");   // behind the paragraph that followed block 2
    expected.insert(expected.end(), block3.begin(), block3.end());
    expected.insert(expected.end(), {"", total});
    EXPECT_THAT(filled(kCardTemplate,
                       [&](docs::DocumentFill& f) {
                           fillTechnicalCard(f, orderCard({window, emptyDoor, balcony}), cardSources(wins()));
                       }),
                ElementsAreArray(expected));
}

TEST_F(BlockDocuments, APictureThatCannotBeDecodedCountsAsMissing)
{
    // Starts like a PNG file but holds no image after the signature.
    writeFile(path("wins/broken.png"), std::string("\x89PNG\r\n\x1A\n", 8) + "garbage");
    // A "BM" header followed only by zeros, which cannot be decoded as a picture.
    writeFile(path("wins/broken.bmp"), "BM" + std::string(20, '\0'));
    const std::vector<std::string> lines = filled(kCardTemplate, [&](docs::DocumentFill& f) {
        fillTechnicalCard(f, orderCard({cardPosition(11, "Окно", "broken.png"), cardPosition(12, "Окно", "broken.bmp"),
                                        cardPosition(13, "Окно", "a.png")}),
                          cardSources(wins()));
    });
    // the first two blocks give up their frames; the third picture lands in its own block
    EXPECT_THAT(lines, testing::Contains(std::string(kOrderRow)));
    // Two blocks, whose pictures failed to decode, show the bare order row.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kOrderRow)), 2);
    // Broken pictures add no media part, so a.png is still image1.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<IMG word/media/image1.png 1440000*1080000>" + std::string(kOrderRow)), 1);
    const auto third = std::find(lines.begin(), lines.end(), "Окно, 3 шт., поз. 000013 | W=1200,H=800; нет адреса");
    ASSERT_NE(third, lines.end());
    // The picture sits in the first row of the third block, right above its product line.
    EXPECT_EQ(*(third - 1), "<IMG word/media/image1.png 1440000*1080000>" + std::string(kOrderRow));
}

TEST_F(BlockDocuments, TheOrderCardCalculatesEachPositionAsItsBlockComesAndKeepsWhatWasFilled)
{
    std::vector<std::string> calculated;
    const std::vector<std::string> lines = filled(kCardTemplate, [&](docs::DocumentFill& f) {
        fillTechnicalCard(f, orderCard({cardPosition(11, "Окно", "a.png"), cardPosition(12, "Сломанное", "a.png"),
                                        cardPosition(13, "Балкон", "a.png")}),
                          cardSources(wins(), &calculated));
    });
    EXPECT_EQ(error_, "Не найден файл сломанное");
    // Balcony is never calculated: each position is calculated only when its block is filled, and
    // the fill stopped at the failure.
    EXPECT_THAT(calculated, ElementsAre("Окно", "Сломанное"));
    // the first block filled, the other two still as made
    EXPECT_THAT(lines, testing::Contains("1 | 101.58 | Рама белая | 2x3=6 | 1200x800"));
    // The blocks of the failed and the uncalculated positions keep their detail rows unfilled.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<<N>> | <<Art>> | <<name_det>> | <<kol>> | <<size>>"), 2);
}

TEST_F(BlockDocuments, ThePositionCardFillsTheFirstOccurrenceOfTheOrderPlaceholdersAndDropsTheMarker)
{
    // absent.png does not exist, so the frame goes and the row starts with an empty cell.
    docs::TechnicalCardData data = orderCard({cardPosition(11, "Окно", "absent.png")});
    data.OrderCard = false;
    // An empty contract number leaves "дог.  от" with nothing between.
    data.Order.DogOrder.clear();
    data.Order.AddrDest = text("Истра, уч. 42");
    // The position card fills only the first occurrence of each order placeholder, so the total
    // line after the marker keeps its placeholders.
    EXPECT_THAT(filled(kCardTemplate, [&](docs::DocumentFill& f) { fillTechnicalCard(f, data, cardSources(wins())); }),
                ElementsAre(" | Заказ 000007 дог.  от 14 декабря 2026 г., Иванов",
                            "Окно, 3 шт., поз. 000011 | W=1200,H=800; Истра, уч. 42", "Детали",
                            "№ | Артикул | Деталь | Кол-во | Размер", "1 | 101.58 | Рама белая | 2x3=6 | 1200x800",
                            "2 |  | Импост | 1x3=3 | ", "",
                            "Итого по заказу <<code_order>> клиента <<client>>"));
}

TEST_F(BlockDocuments, ANullTheCardConvertsStrictlyEndsTheFillWhereItsPlaceholderComes)
{
    // Each case nulls one value; the fill must stop with the field's name in the message.
    // lastFilled shows how far the fill got.
    const struct {
        const char* field;
        std::function<void(docs::TechnicalCardData&)> spoil;
        const char* lastFilled;   // the line where the fill stopped
    } cases[] = {
        {"pic1", [](docs::TechnicalCardData& d) { d.Positions[0].Pic1 = db::Value(); },
         "<SHAPE> | Заказ <<code_order>> дог. <<dog_order>> от <<date_order>>, <<client>>"},
        {"AddrDest", [](docs::TechnicalCardData& d) { d.Order.AddrDest = db::Value(); },
         "<IMG word/media/image1.png 1440000*1080000> | Заказ 000007 дог. 000042 от 14 декабря 2026 г., Иванов"},
        {"qty", [](docs::TechnicalCardData& d) { d.Positions[0].Qty = db::Value(); },
         "1 | 101.58 | Рама белая | <<kol>> | <<size>>"},
    };
    for (const auto& c : cases) {
        docs::TechnicalCardData data = orderCard({cardPosition(11, "Окно", "a.png")});
        c.spoil(data);
        // Cleared so each case checks only its own message.
        error_.clear();
        const std::vector<std::string> lines =
            filled(kCardTemplate, [&](docs::DocumentFill& f) { fillTechnicalCard(f, data, cardSources(wins())); });
        EXPECT_EQ(error_, std::string("В базе данных не заполнено поле «") + c.field + "».");
        EXPECT_THAT(lines, testing::Contains(c.lastFilled)) << c.field;
    }
}

TEST_F(BlockDocuments, ACalculatedDetailKeepsAtMostFourSizesAndFailuresNameTheirFile)
{
    // The real calculation needs calc.exp in the folder above wins.
    std::filesystem::copy(OKNA_DEMO_RANGE_DIR "/calc.exp", path("calc.exp"));
    // One detail with five sizes, and one with neither a name nor sizes.
    writeFile(path("wins/Test.001"),
              rus("[ОКНО]\nОПИСАНИЕ=Тест\nРАЗМЕРЫ=W H\n\n[ДЕТАЛЬ]\nАРТИКУЛ='ПЯТЬ'\nНАИМЕНОВАНИЕ='Пять размеров'\n"
                  "КОЛИЧЕСТВО=2\nРАЗМЕР=[W],[H],[W+1],[H+1],[W+2]\n\n[ДЕТАЛЬ]\nАРТИКУЛ='БЕЗ'\nКОЛИЧЕСТВО=1\n"));
    const std::string folder = path("");
    const std::vector<docs::CardDetail> details =
        docs::calculateDetails(folder, "test.001", "", "W=1200,H=800", nullptr);   // found without regard to case
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(utf8(details[0].Art), "ПЯТЬ");
    EXPECT_EQ(utf8(details[0].Name), "Пять размеров");
    EXPECT_EQ(details[0].Count, 2);
    // Only four sizes are kept: W+2, the fifth, is dropped.
    EXPECT_THAT(details[0].Sizes, ElementsAre(1200, 800, 1201, 801));
    EXPECT_TRUE(details[1].Sizes.empty());
    EXPECT_TRUE(details[1].Name.empty());

    // Returns the failure message, or "no failure" when the calculation succeeds.
    const auto failure = [&](const char* product, const char* sizes) {
        try {
            docs::calculateDetails(folder, rus(product), "", sizes, nullptr);
        } catch (const std::exception& e) {
            return utf8(e.what());
        }
        return std::string("no failure");
    };
    // calc.exp exists at this path, yet a name with a path part is still reported as not found.
    EXPECT_EQ(failure("../calc.exp", "W=1,H=1"), "Не найден файл " + path("wins/../calc.exp"));
    EXPECT_EQ(failure("нет.001", "W=1,H=1"), "Не найден файл " + path("wins/нет.001"));
    // An empty name resolves to the wins folder itself, and is reported as not found.
    EXPECT_EQ(failure("", "W=1,H=1"), "Не найден файл " + path("wins/"));
    // An empty value for H must fail with some non-empty message.
    EXPECT_THAT(failure("Test.001", "W=1200,H="), testing::Not(testing::AnyOf("no failure", "")));
}

// ---- commercial offer -----------------------------------------------------

docs::OfferPosition offerPosition(const char* name, const char* pic1, const char* pic2,
                                  std::vector<docs::OfferMaterial> materials)
{
    // Count 2 and the three money values feed the price row. Pic1 and pic2 follow, then the sizes
    // and the materials.
    return {text(name), text("Окна"), text("4-16-4"), db::Value::integer(2), money(210), money(107500),
            money(2815000), text(pic1), text(pic2), rus("W=1500,H=1400"), std::move(materials)};
}

docs::OfferData offer(const std::string& wins, bool creditOrder, std::vector<docs::OfferPosition> positions)
{
    docs::OfferData data;
    // Shown as the six-digit "000007".
    data.OrderCode = 7;
    data.Today = {17, 12, 2026};
    data.DateOrder = db::Value::date({14, 12, 2026});
    data.Client = text("ООО «СтройИнвест»");
    // Stored sum 110 000. A credit order shows it as the credit total and 100 000 as the plain
    // one; a non-credit order shows 110 000 and 121 000.
    data.SummaOrder = money(11000000);
    data.CreditOrder = creditOrder;
    // Credit 10 %: each credit twin is the plain figure plus 10 %, rounded, e.g. 1 075 → 1 183 and
    // 29 095 → 32 005.
    data.Credit = 10;
    data.K1 = 1;
    data.K2 = 1.35;
    data.MontCounted = true;
    data.Mont = money(45000);
    data.MyFirm = rus("ООО «Окна» адрес: Москва тел: 123");
    data.WinsFolder = wins;
    data.Positions = std::move(positions);
    return data;
}

// Code, name, then three money values; with K2 1.35 the price 950 shows as 1 282,50.
const docs::OfferMaterial kNet{text("МС-1"), text("Москитная сетка"), money(95000), money(38), money(500)};

TEST_F(BlockDocuments, TheOfferMakesItsBlocksOneAfterAnotherWithCreditAndPlainPrices)
{
    const std::string nb = "\u00a0";
    const std::vector<docs::OfferPosition> positions = {
        offerPosition("Окно", "a.png", "", {kNet, kNet, kNet}),   // pic2 empty: pic1
        offerPosition("Дверь", "a.png", "B.jpg", {}),             // no additional materials: rows 2 to 4 go
    };
    const std::vector<std::string> lines =
        filled(kOfferTemplate, [&](docs::DocumentFill& f) { docs::fillCommercialOffer(f, offer(wins(), true, positions)); });
    const std::string material = "МС-1 | Москитная сетка | 1" + nb + "282,50 | 0,40 | 511,72";   // 950 × 1,35; 0,38 + 5 %
    // The last plain figure is the sum of the other three: 1 075 + 945 + 27 075 = 29 095.
    const std::string prices = "1" + nb + "075/1" + nb + "183 | 945/1" + nb + "040 | 27" + nb + "075/29" + nb +
                               "783 | 29" + nb + "095/32" + nb + "005";
    EXPECT_THAT(lines,
                ElementsAre("Предложение ООО «Окна» адрес: Москва тел: 123 по заказу 000007 от 14 декабря 2026 г. на 17 "
                            "декабря 2026 г. для ООО «СтройИнвест»",
                            "<IMG word/media/image1.png 1440000*1080000> | Окно (Окна) W=1500,H=1400, 4-16-4, 2 шт.",
                            "Дополнительные материалы", "Артикул | Материал | Цена | Кол-во | Сумма", material, material,
                            material, prices, "",
                            "<IMG word/media/image2.jpeg 1440000*1080000> | Дверь (Окна) W=1500,H=1400, 4-16-4, 2 шт.",
                            prices, "", "Итого: 100" + nb + "000, в кредит 110" + nb + "000"));
    // an order that is no credit order carries the surcharge in its credit twins all the same
    const std::vector<std::string> plain = filled(
        kOfferTemplate, [&](docs::DocumentFill& f) { docs::fillCommercialOffer(f, offer(wins(), false, {positions[1]})); });
    EXPECT_THAT(plain,
                ElementsAre(testing::_, testing::_, prices, "", "Итого: 110" + nb + "000, в кредит 121" + nb + "000"));
}

TEST_F(BlockDocuments, TheOffersFailuresEndItWithAMessage)
{
    docs::OfferData minus = offer(wins(), true, {offerPosition("Окно", "a.png", "", {})});
    // -100 % ends the offer fill with the division-by-zero message.
    minus.Credit = -100;
    filled(kOfferTemplate, [&](docs::DocumentFill& f) { docs::fillCommercialOffer(f, minus); });
    EXPECT_EQ(error_, "Кредит заказа равен -100 %: сумму без наценки за кредит не вычислить (деление на ноль).");

    docs::OfferData nullPic = offer(wins(), false, {offerPosition("Окно", "a.png", "", {})});
    // A null pic2 counts as an unfilled field, not as an empty name that falls back to pic1.
    nullPic.Positions[0].Pic2 = db::Value();
    const std::vector<std::string> lines =
        filled(kOfferTemplate, [&](docs::DocumentFill& f) { docs::fillCommercialOffer(f, nullPic); });
    EXPECT_EQ(error_, "В базе данных не заполнено поле «pic2».");
    // The totals line is still expected filled after the pic2 failure.
    EXPECT_THAT(lines, testing::Contains(HasSubstr("Итого: 110")));
}

} // namespace
