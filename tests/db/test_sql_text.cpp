/*
 * Tests the SQL text helpers. parseNamedParameters turns each :name outside string literals,
 * quoted identifiers and comments into a ?, and keeps the upper-cased names once each, in the
 * order they are first used, with one slot per placeholder. splitScript cuts a script into
 * statements on the current terminator, which SET TERM changes.
 */
#include "db/sql_params.h"
#include "db/sql_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(NamedParameters, NamesAreMatchedWithoutRegardToCaseAndRepeatsShareOneSlot)
{
    const db::ParsedSql p = db::parseNamedParameters(
        "update sizes set value_size=:pvalue_size where code_pos=:pCode_pos and name_size=:pname_size or code_pos=:PCODE_POS");
    EXPECT_EQ(p.text, "update sizes set value_size=? where code_pos=? and name_size=? or code_pos=?");
    EXPECT_THAT(p.names, ElementsAre("PVALUE_SIZE", "PCODE_POS", "PNAME_SIZE"));
    // The fourth placeholder, :PCODE_POS, upper-cases to the second's name, so it reuses slot 1,
    // and names lists it only once.
    EXPECT_THAT(p.slots, ElementsAre(0, 1, 2, 1));
}

TEST(NamedParameters, ColonsInLiteralsIdentifiersAndCommentsAreNotParameters)
{
    const db::ParsedSql p = db::parseNamedParameters(
        "select ':a', 'it''s :b', \":c\" from t -- :d\n where x=:e /* :f */ and y = :g");
    EXPECT_EQ(p.text, "select ':a', 'it''s :b', \":c\" from t -- :d\n where x=? /* :f */ and y = ?");
    EXPECT_THAT(p.names, ElementsAre("E", "G"));
}

TEST(NamedParameters, ALoneColonOrADigitAfterItIsText)
{
    const db::ParsedSql p = db::parseNamedParameters("select a : b, :1, :x1$_ from t");
    // A colon followed by a space or a digit stays as written. A name that starts with a letter
    // may go on with digits, '$' and '_'.
    EXPECT_EQ(p.text, "select a : b, :1, ? from t");
    EXPECT_THAT(p.names, ElementsAre("X1$_"));
}

TEST(ScriptSplitting, SetTermChangesTheTerminatorForBodies)
{
    const auto statements = db::splitScript(
        "-- head\ncreate table t (a int);\n\n"
        "SET TERM ^ ;\n"
        "create trigger x for t before insert as begin new.a = 1; end^\n"
        "set term ; ^\n"
        "insert into t values (';');  /* tail; */ \n");
    // Comments and terminators are dropped, as are the SET TERM lines themselves. The semicolon
    // inside the trigger body stays, because ^ is the terminator at that point.
    EXPECT_THAT(statements, ElementsAre("create table t (a int)",
                                        "create trigger x for t before insert as begin new.a = 1; end",
                                        "insert into t values (';')"));
}
