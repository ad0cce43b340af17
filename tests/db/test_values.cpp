/*
 * Tests db::Value and db::RowSet. Each sample kind must survive copy and move construction, copy
 * and move assignment over a value of any kind, and self-assignment, all read back through
 * describe. A row set must keep appended cells at fixed addresses, bounds-check at(), and find
 * columns by name without regard to case, the first of two twins winning.
 */
#include "db/database.h"
#include "db/row_set.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Kind and content, read back the way the program reads each kind.
std::string describe(const db::Value& v)
{
    // Each kind is read with its own accessor, so a kind and content that no longer match after a
    // copy or move show up as a changed string. A decimal prints as its unscaled value and scale:
    // -1250 at scale 2 reads "decimal -1250e-2".
    switch (v.kind()) {
    case db::Value::Kind::Null: return "null";
    case db::Value::Kind::Integer: return "integer " + std::to_string(v.asInt64());
    case db::Value::Kind::Decimal:
        return "decimal " + std::to_string(v.asDecimal().value) + "e-" + std::to_string(v.asDecimal().scale);
    case db::Value::Kind::Double: return "double " + std::to_string(v.asDouble());
    case db::Value::Kind::Date: {
        const TDateRec d = v.asDate();
        return "date " + std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day);
    }
    case db::Value::Kind::Text: return "text " + v.asText();
    }
    // Reached only for a kind outside the enumeration.
    return "?";
}

std::vector<db::Value> samples()
{
    // One sample per kind, plus two texts of very different length, 5 and 131 bytes.
    return {db::Value(),
            db::Value::integer(-7),
            db::Value::decimal(-1250, 2),
            db::Value::real(0.1),
            db::Value::date(TDateRec{29, 2, 2024}),
            db::Value::text("short"),
            db::Value::text(std::string(100, 'x') + "long enough to live on the heap")};
}

TEST(Values, CopiesAndMovesKeepKindAndContentBetweenEveryPairOfKinds)
{
    const std::vector<db::Value> values = samples();
    for (const db::Value& from : values) {
        const std::string expected = describe(from);
        EXPECT_EQ(describe(db::Value(from)), expected);
        db::Value moved(from);
        EXPECT_EQ(describe(db::Value(std::move(moved))), expected);
        // Every ordered pair of the seven samples is assigned both by copy and by move, 49 pairs
        // each, which covers assignments that change kind. The streamed describe(over) names the
        // failing pair.
        for (const db::Value& over : values) {
            db::Value copied(over);
            copied = from;
            EXPECT_EQ(describe(copied), expected) << describe(over);
            db::Value target(over), source(from);
            target = std::move(source);
            EXPECT_EQ(describe(target), expected) << describe(over);
        }
        db::Value self(from);
        // Self copy-assignment and self move-assignment must both leave the value as it was.
        self = self;
        EXPECT_EQ(describe(self), expected);
        self = std::move(self);
        EXPECT_EQ(describe(self), expected);
    }
}

TEST(RowSets, CellsStayInPlaceAndReadBackAcrossManyRows)
{
    db::RowSet rows({"Code", "name", "CODE"});
    EXPECT_EQ(rows.rowCount(), 0u);
    const std::size_t count = 5000;   // many blocks of rows
    // The first row's name cell is compared after all appends, to prove that rows already handed
    // out are not moved as the set grows.
    const db::Value* firstName = nullptr;
    for (std::size_t r = 0; r < count; ++r) {
        db::Value* cells = rows.appendRow();
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_TRUE(cells[c].isNull());
        cells[0] = db::Value::integer(static_cast<std::int64_t>(r));
        cells[1] = db::Value::text("row " + std::to_string(r) + " with a text longer than fifteen bytes");
        if (r == 0)
            firstName = &cells[1];
    }
    ASSERT_EQ(rows.rowCount(), count);
    EXPECT_EQ(&rows.at(0, 1), firstName);
    for (std::size_t r = 0; r < count; ++r) {
        // ASSERT stops at the first bad row instead of reporting up to 5000 failures.
        ASSERT_EQ(rows.at(r, 0).asInt64(), static_cast<std::int64_t>(r));
        // "NAME" finds column 1, "name", whatever the case.
        ASSERT_EQ(rows.at(r, "NAME").asText(), "row " + std::to_string(r) + " with a text longer than fifteen bytes");
        ASSERT_TRUE(rows.at(r, 2).isNull());
    }
    // Row index 5000 and column index 3 are each one past the end, and both throw
    // std::out_of_range.
    EXPECT_THROW(rows.at(count, 0), std::out_of_range);
    EXPECT_THROW(rows.at(0, 3), std::out_of_range);
}

TEST(RowSets, ColumnsAreFoundWithoutRegardToCaseTheFirstOfTwinsCounting)
{
    const db::RowSet rows({"Code", "name_client", "CODE"});
    const struct {
        const char* name;
        int column;
    } cases[] = {{"code", 0}, {"CODE", 0}, {"Name_Client", 1}, {"name_clien", -1}, {"name_client_", -1}, {"", -1},
                 {"nаme_client", -1} /* a Cyrillic а */};
    for (const auto& c : cases)
        EXPECT_EQ(rows.columnIndex(c.name), c.column) << c.name;
    // column() gives an unsigned index and throws db::Error where columnIndex gives -1.
    EXPECT_EQ(rows.column("NAME_CLIENT"), 1u);
    EXPECT_THROW(rows.column("phones"), db::Error);
}

} // namespace
