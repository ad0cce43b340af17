// The register grid's model: shown columns only, titles, default texts,
// numbers right-aligned.

#include "forms/grid_model.h"
#include "support/rus.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace {

TEST(GridModel, ShowsTheShownColumnsOfTheRowsInTheirDefaultText)
{
    db::RowSet rows({"CODE_MATERIAL", "NAME", "PRICE_M", "EDIT_K"});
    for (db::Value v : {db::Value::integer(1), db::Value::text(rus("Профиль")), db::Value::decimal(1250, 2),
                        db::Value::real(0.001)}) {
        rows.append(v);
    }
    for (db::Value v : {db::Value::integer(2), db::Value(), db::Value::decimal(-3, 2), db::Value::real(2.5)}) {
        rows.append(v);
    }
    TGridModel model({{"code_material", "", 0, false},
                      {"Name", "Наименование", 35, true},
                      {"price_m", "Цена", 15, true},
                      {"edit_k", "Коэф. пересчета", 0, true},
                      {"absent", "Нет", 5, true}},
                     nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    model.setRows(&rows);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Наименование"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Нет"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("Профиль"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("12,5"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("0,001"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QString());
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("-0,03"));
    EXPECT_EQ(model.index(1, 3).data().toString(), QString());
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());

    // numbers (prices, amounts) right-aligned, texts as the grid puts them
    const QVariant right(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(model.index(0, 0).data(Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole), right);
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole), right);
    EXPECT_FALSE(model.index(0, 3).data(Qt::TextAlignmentRole).isValid());

    model.setRows(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
