#include "calc/formula/node_arena.h"
#include "formula_fixture.h"

#include <string>
#include <vector>

TEST(NodeArena, ReleasedRoomServesTheNextNodesAsFreshOnes)
{
    TNodeArena arena;
    auto makeAll = [&arena](std::vector<TOperand*>& nodes) {
        for (TOperand*& n : nodes) {
            n = arena.make();
            EXPECT_TRUE(n->Text.empty());
            EXPECT_EQ(n->Kind, OkToken);
            EXPECT_EQ(n->Value.Kind, '!');
            EXPECT_EQ(n->Next, nullptr);
            EXPECT_EQ(n->Program, nullptr);
            n->Text = "a text too long for the string's own room";
            n->Kind = OkNumber;
            n->Value = TCalcValue::text("x");
        }
    };
    TOperand* keeper = arena.make();
    std::vector<TOperand*> nodes(3000);
    makeAll(nodes);
    const std::size_t room = arena.capacity();
    EXPECT_GE(room, 3001u);
    EXPECT_LE(room, 3001u + TNodeArena::LargestBlock);
    // Released ones serve first while a node stays alive, then, with none
    // alive, the blocks from the first on.
    for (int round = 0; round < 4; ++round) {
        if (round == 3) arena.release(keeper);
        for (TOperand* n : nodes) arena.release(n);
        makeAll(nodes);
        EXPECT_EQ(arena.capacity(), room) << "round " << round;
    }
    for (TOperand* n : nodes) arena.release(n);
}

namespace {

// Terms of every kind of node: groups, calls with arguments, strings.
std::string longFormula(int terms)
{
    static const char* const pieces[] = {"A*2", "(B-1)*A", "MAX(A,B/2)", "7", "TONUM(TOSTR(A,0)+'5')"};
    std::string f;
    for (int k = 0; k < terms; ++k) {
        if (k > 0) f += k % 2 ? "+" : "-";
        f += pieces[k % 5];
    }
    return f;
}

} // namespace

TEST_F(FormulaTest, NodeRoomStaysWhatTheLargestFormulaSetNeeded)
{
    vars.SetVar("A", TCalcValue::number(3));
    vars.SetVar("B", TCalcValue::number(5));
    const std::string longOne = longFormula(1600);
    const std::string failing = longOne + "+NOSUCHVAR";
    const std::string broken = longOne + "+(1";

    // Each round: two long formulas alive, then two compiles that fail on the
    // way (one in the type check, one in the parse).
    std::size_t room = 0;
    for (int round = 0; round < 10; ++round) {
        TCompiled c = compile(longOne);
        ASSERT_EQ(c.Err, 0) << c.ErrText;
        ASSERT_EQ(compile(longOne).Err, 0);
        EXPECT_NE(compile(failing).Err, 0);
        EXPECT_NE(compile(broken).Err, 0);
        calc.FreeFormula(c.Formula);
        calc.ClearFormulas();
        if (round == 0) room = calc.NodeRoom();
        EXPECT_EQ(calc.NodeRoom(), room) << "round " << round;
    }
}
