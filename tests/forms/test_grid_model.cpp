// The register grid's model: shown columns only, titles, texts, numbers
// right-aligned, row colours, and the list fetched as the view asks, against
// Qt's model tester.

#include "forms/field_text.h"
#include "forms/grid_model.h"
#include "support/rus.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>

namespace {

// Each test gets a fresh database and a query bound to its transaction, and insertMaterials fills
// the materials table before a model is built.
class GridModelTest : public ::testing::Test {
protected:
    TestDatabase t;
    db::Query q{t.database(), t.transaction()};

    // Row i gets id i. Row 0 has a Cyrillic name and row 1 a NULL price; the other rows get 1250 -
    // i cents, so row 0 shows "12,5".
    void insertMaterials(int count)
    {
        for (int i = 0; i < count; ++i) {
            q.setSql("insert into materials (id, name, price_m, edit_k) values (:id, :name, :price, :k)");
            q.param("id").setText(std::to_string(i));
            q.param("name").setText(i == 0 ? rus("Профиль") : "M" + std::to_string(i));
            if (i == 1) {
                q.param("price").setNull();
            } else {
                q.param("price").setCents(1250 - i);
            }
            // A coefficient of 0.001 checks that a small real keeps its digits, shown as "0,001".
            q.param("k").setDouble(0.001);
            q.exec();
        }
    }
};

TEST_F(GridModelTest, ShowsTheShownColumnsInTheirTexts)
{
    insertMaterials(2);
    // There are six column specs, but the first has its shown flag false, so only five become
    // columns. "absent" names no field of the query and shows as empty. The last spec has a
    // formatter that wraps the default text in angle brackets.
    TGridModel model({{"code_material", "", 0, false},
                      {"Name", "Наименование", 35, true},
                      {"price_m", "Цена", 15, true},
                      {"edit_k", "Коэф. пересчета", 0, true},
                      {"absent", "Нет", 5, true},
                      {"price_m", "Своя", 5, true, [](const db::Value& v) { return "<" + db::defaultText(v) + ">"; }}},
                     nullptr);
    // Fatal mode makes any breach of the model contract stop the test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    q.setSql("select * from materials order by id");
    // On-demand fetching leaves rows in the query until the model asks for them, which the batch
    // tests rely on.
    q.open(db::Query::Fetch::OnDemand);
    model.setQuery(&q);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 5);
    // each shown column's title as its text and nothing else; no row numbers
    const char* const titles[] = {"Наименование", "Цена", "Коэф. пересчета", "Нет", "Своя"};
    for (int section = 0; section < model.columnCount(); ++section) {
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), QString::fromUtf8(titles[section]));
        for (const int role : {Qt::DecorationRole, Qt::ToolTipRole, Qt::EditRole, Qt::TextAlignmentRole}) {
            EXPECT_NE(model.headerData(section, Qt::Horizontal, role).toString(), QString::fromUtf8(titles[section]))
                << section << " " << role;
        }
    }
    // beyond the shown columns Qt's own numbering, no title read past the end
    EXPECT_EQ(model.headerData(model.columnCount(), Qt::Horizontal).toString(), QStringLiteral("6"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QString());
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QString());
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("Профиль"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("12,5"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("0,001"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QString());
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("<12,5>"));
    // Row 1's NULL price gives an empty cell.
    EXPECT_EQ(model.index(1, 1).data().toString(), QString());
    // Cells give display text only, with no edit value.
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());

    // numbers shown as numbers right-aligned; texts, NULLs and numbers shown
    // otherwise as the grid puts them
    const QVariant right(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(model.index(0, 0).data(Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole), right);
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole), right);
    EXPECT_FALSE(model.index(0, 3).data(Qt::TextAlignmentRole).isValid());
    // The formatted column yields text rather than a number, so it is not right-aligned even
    // though its field is a price.
    EXPECT_FALSE(model.index(0, 4).data(Qt::TextAlignmentRole).isValid());
    EXPECT_FALSE(model.index(1, 1).data(Qt::TextAlignmentRole).isValid());

    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    // The callback returns an invalid QColor for rows other than 1, which means no background, as
    // row 0 shows.
    model.setRowColour([](std::size_t row) { return row == 1 ? QColor(Qt::yellow) : QColor(); });
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    // A null query empties the model.
    model.setQuery(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(GridModelTest, ALongListIsFetchedInBatchesAsTheViewAsks)
{
    // Six full batches plus 17 rows, so the last fetch is a short one.
    const int total = static_cast<int>(6 * TGridModel::kBatch + 17);
    insertMaterials(total);
    TGridModel model({{"id", "ID", 5, true}}, nullptr);
    q.setSql("select id from materials order by code_material");
    q.open(db::Query::Fetch::OnDemand);
    model.setQuery(&q);
    // made after the reset: Qt 6.4's tester fetches more from inside its
    // reset check and then takes the inserted rows for a nested change
    auto tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tester may fetch while it runs its checks, so only an upper bound is asserted.
    ASSERT_LE(model.rowCount(), static_cast<int>(4 * TGridModel::kBatch));   // the tester fetched a little
    EXPECT_TRUE(model.canFetchMore({}));
    const int before = model.rowCount();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.fetchMore({});
    // One fetchMore adds exactly one batch and announces it with a single rowsInserted signal.
    EXPECT_EQ(model.rowCount(), before + static_cast<int>(TGridModel::kBatch));
    EXPECT_EQ(inserted.count(), 1);
    // fetchTo fetches until the given row exists. Rows are expected in id order, so row 6 * kBatch
    // + 3 shows that id.
    EXPECT_TRUE(model.fetchTo(6 * TGridModel::kBatch + 3));
    EXPECT_EQ(model.index(static_cast<int>(6 * TGridModel::kBatch + 3), 0).data().toString(),
              QString::number(6 * TGridModel::kBatch + 3));
    // Row index total is one past the last row, so fetchTo reports false even after fetching
    // everything.
    EXPECT_FALSE(model.fetchTo(static_cast<std::size_t>(total)));
    EXPECT_EQ(model.rowCount(), total);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(q.atEnd());
    tester.reset();

    // a view fetches no more than it shows: the first screen, not the list
    q.setSql("select id from materials order by code_material");
    q.open(db::Query::Fetch::OnDemand);
    model.setQuery(&q);
    QTableView view;
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    QCoreApplication::processEvents();
    // The 300-pixel view is expected to ask for one batch only.
    EXPECT_EQ(model.rowCount(), static_cast<int>(TGridModel::kBatch));
    view.scrollToBottom();
    QCoreApplication::processEvents();
    // Scrolling to the bottom makes the view ask for more rows.
    EXPECT_GT(model.rowCount(), static_cast<int>(TGridModel::kBatch));
}

TEST_F(GridModelTest, TheCommitClosesAnOpenListAndKeepsItsRows)
{
    // Five rows more than one batch, so the list is still open once setQuery has fetched the first
    // batch.
    insertMaterials(static_cast<int>(TGridModel::kBatch + 5));
    TGridModel model({{"id", "ID", 5, true}}, nullptr);
    q.setSql("select id from materials");
    q.open(db::Query::Fetch::OnDemand);
    model.setQuery(&q);
    EXPECT_FALSE(q.atEnd());
    // Committing the transaction closes the query. The model keeps its fetched rows but can no
    // longer fetch the five that are left.
    ASSERT_TRUE(t.transaction().commit());
    EXPECT_TRUE(q.atEnd());
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.rowCount(), static_cast<int>(TGridModel::kBatch));
}

} // namespace
