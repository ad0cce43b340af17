// The demo product range calculated under chosen selections and sizes gives
// the checked-in tables (reviewed by hand), and every choice combination of
// every product calculates without error into known material IDs.

#include "demo_dump.h"
#include "desc_fixture.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

// OKNA_DEMO_RANGE_DIR and OKNA_GOLDEN_DIR are preprocessor macros; every product is calculated
// against the one calc.exp in the demo folder.
const std::string DemoDir = OKNA_DEMO_RANGE_DIR;
const std::string GoldenDir = OKNA_GOLDEN_DIR;
const std::string CalcFile = DemoDir + "/calc.exp";

std::string readFile(const std::string& Path)
{
    // Binary mode keeps line ends as written, so the comparison is byte for byte; a file that
    // cannot be opened gives an empty string.
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

struct TGoldenCase {
    const char* Product;
    const char* Selection;   // UTF-8
    const char* Sizes;
    const char* Golden;
};

// Each case gives the product file under wins, the selection as quoted GROUP=value pairs, the
// sizes text and the golden table to match.
const TGoldenCase GoldenCases[] = {
    {"okno1.001", "", "W=1300,H=1400", "okno1_default.txt"},
    {"okno1.001", R"("ПРОФИЛЬ=KBE70","СТЕКЛО=СП2","ЦВЕТ=МАХ")", "W=600,H=800", "okno1_kbe70_mah.txt"},
    {"okno2.001", "", "W=1500,H=1400,W1=750,W2=750", "okno2_default.txt"},
    {"okno2.001", R"("ПРОФИЛЬ=KBE70","СТЕКЛО=СП2И","ЦВЕТ=ЗД")", "W=2100,H=1500,W1=1000,W2=1100",
     "okno2_kbe70_zd.txt"},
    {"dver.001", "", "W=900,H=2100,HN=700", "dver_default.txt"},
    {"dver.001", R"("ПРОФИЛЬ=KBE70","СТЕКЛО=СП2","ЦВЕТ=белый")", "W=800,H=2200,HN=733", "dver_kbe70.txt"},
    {"okno2.001", R"("ПРОФИЛЬ=KBE58","СТЕКЛО=СП2","ЦВЕТ=МАХ")", "W=1200,H=1300,W1=500,W2=700", "okno2_kbe58_sp2.txt"},
    {"dver.001", R"("ЦВЕТ=ЗД","ПРОФИЛЬ=KBE70")", "W=750,H=2000,HN=600", "dver_kbe70_zd.txt"},
    {"dver.001", "", "W=900,H=2100,HN=90", "dver_panel_too_low.txt"},
};

// Material IDs named in the golden tables (lines "  ID | quantity" after "materials").
std::set<std::string> goldenMaterialIds()
{
    std::set<std::string> Ids;
    for (const TGoldenCase& C : GoldenCases) {
        std::istringstream In(readFile(GoldenDir + "/" + C.Golden));
        bool InMaterials = false;
        for (std::string Line; std::getline(In, Line);) {
            // rfind at position 0 tests for a prefix. After the materials header, each line
            // starting with two blanks is a row; its ID, the text before the first ' | ', goes
            // through rus so it compares with Art values.
            if (Line.rfind("materials", 0) == 0) InMaterials = true;
            else if (InMaterials && Line.rfind("  ", 0) == 0) Ids.insert(rus(Line.substr(2, Line.find(" | ") - 2)));
        }
    }
    return Ids;
}

} // namespace

TEST(DemoRange, GoldenTables)
{
    for (const TGoldenCase& C : GoldenCases) {
        // Only the selection goes through rus; the sizes texts are plain ASCII.
        const std::string Actual = DumpCalculation(CalcFile, DemoDir + "/wins/" + C.Product, rus(C.Selection), C.Sizes);
        EXPECT_EQ(Actual, readFile(GoldenDir + "/" + C.Golden)) << C.Golden;
    }
}

TEST(DemoRange, EveryChoiceCombinationCalculates)
{
    // The known IDs are those the golden tables name, so a combination yielding any other material
    // fails.
    const std::set<std::string> KnownIds = goldenMaterialIds();
    const std::pair<const char*, const char*> Products[] = {
        {"okno1.001", "W=1300,H=1400"}, {"okno1.001", "W=500,H=600"},
        {"okno2.001", "W=1500,H=1400,W1=750,W2=750"}, {"okno2.001", "W=2400,H=1700,W1=1400,W2=1000"},
        {"dver.001", "W=900,H=2100,HN=700"}, {"dver.001", "W=700,H=1900,HN=300"},
    };
    std::set<std::string> Seen;
    for (const auto& [Product, Sizes] : Products) {
        const std::string ProductFile = DemoDir + "/wins/" + Product;
        TRaschet Groups(CalcFile, ProductFile, nullptr);
        ASSERT_EQ(Groups.ErrorCode, 0);
        ASSERT_EQ(Groups.Selections.Count(), 3u);
        // One choice index per group, counted like the digits of a mixed-radix number that starts
        // at all zeros.
        std::vector<std::size_t> Choice(Groups.Selections.Count(), 0);
        for (;;) {
            std::string Selection;
            for (std::size_t G = 0; G < Choice.size(); ++G) {
                const TSelection* Group = Groups.Selections.GetItem(G);
                Selection += (G ? "," : "") + ("\"" + Group->ID + "=" + Group->GetItem(Choice[G])->Value + "\"");
            }
            // A fresh calculation for each combination, so no selection or result carries over
            // from the previous one; Groups only lists the choices.
            TRaschet R(CalcFile, ProductFile, nullptr);
            R.Selections.SetText(Selection);
            auto Result = calculate(R, Sizes);
            ASSERT_EQ(Result->Code, 0) << Product << " " << utf8(Selection) << ": " << utf8(R.ErrorText);
            EXPECT_GT(Result->Area, 0);
            EXPECT_GT(Result->GlassArea, 0);
            for (const auto& M : Result->Materials) {
                Seen.insert(M->Art);
                EXPECT_TRUE(KnownIds.count(M->Art)) << utf8(M->Art) << " from " << Product << " " << utf8(Selection);
                EXPECT_GT(M->Qty, 0);
            }
            // The loop below raises the first index; an index reaching its group's choice count
            // wraps to 0 and carries into the next group. With counts 2, 3, 2, the indices 1,0,0
            // become 0,1,0.
            std::size_t G = 0;
            while (G < Choice.size() && ++Choice[G] == Groups.Selections.GetItem(G)->Count()) Choice[G++] = 0;
            // A carry past the last group means every combination has run.
            if (G == Choice.size()) break;
        }
    }
    // Since every seen ID is also known, equal sizes mean each known ID came up.
    EXPECT_EQ(Seen.size(), KnownIds.size());
}

TEST(DemoRange, AutomaticSizes)
{
    TScriptedBox Box;
    Box.Answers = {IDYES};
    TRaschet Window(CalcFile, DemoDir + "/wins/okno2.001", &Box);
    EXPECT_EQ(Window.SizeNames, "W,H,W1,W2");
    // Only one size asks a question, and W1 ends as 750 even though the sizes text gave 600.
    Window.CalcAutoSizes("W=1500,H=1400,W1=600,W2=0");
    ASSERT_EQ(Window.AutoSizes.Count(), 2u);
    EXPECT_EQ(Window.AutoSizes.GetItem(0)->ValueText, "750");
    EXPECT_EQ(Window.AutoSizes.GetItem(1)->ValueText, "750");   // from the new W1
    ASSERT_EQ(Box.Calls.size(), 1u);
    EXPECT_EQ(Box.Calls[0].Text, "Рассчитать ширину правой части по ширине окна и левой части?");

    TScriptedBox DoorBox;
    DoorBox.Answers = {IDYES};
    TRaschet Door(CalcFile, DemoDir + "/wins/dver.001", &DoorBox);
    // With HN empty, the box shows the default question built from the size name.
    Door.CalcAutoSizes("W=900,H=2100,HN=");
    ASSERT_EQ(Door.AutoSizes.Count(), 1u);
    EXPECT_EQ(Door.AutoSizes.GetItem(0)->ValueText, "700");
    ASSERT_EQ(DoorBox.Calls.size(), 1u);
    EXPECT_EQ(DoorBox.Calls[0].Text, "Вычислить автоматически размер HN ?");
}
