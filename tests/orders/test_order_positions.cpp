// The order editor's positions tab: the list and what follows its current
// row, add, delete, the position dialog, sorting.

#include "positions_fixture.h"
#include "catalogues/productions.h"
#include "forms/drawing_frame.h"
#include "forms/field_text.h"
#include "forms/query_grid.h"
#include "orders/order_detail.h"
#include "orders/position_dialog.h"
#include "support/rus.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PositionsTab : public PositionsTest {
protected:
    PositionsTab()
    {
        // The window gets two picture names and the door one, which the drawing tests rely on: the
        // window shows its second picture and the door falls back to its first.
        installDemoRange();
        window_ = addProduct("Окно", "okno1.001", "okno1_razm.bmp", "okno1.bmp");
        door_ = addProduct("Дверь", "dver.001", "dver_razm.bmp");
        order_ = addOrderWith("1", "1");
    }

    static void select(TfrmOrderDetail* e, int row)
    {
        // Setting the current index to column 0 of the row moves the current position, which the
        // editor follows with its drawing, sizes and materials.
        e->DBGrid1->setCurrentIndex(e->DBGrid1->model()->index(row, 0));
    }

    static std::vector<std::string> shownColumn(const QTableView* grid, int section)
    {
        std::vector<std::string> values;
        // The values are read through the model's display data, so they are the formatted texts
        // the grid shows, not the stored values.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            values.push_back(grid->model()->index(row, section).data().toString().toStdString());
        }
        return values;
    }

    int window_ = 0;
    int door_ = 0;
    int order_ = 0;
};

TEST_F(PositionsTab, AnOrderWithoutPositionsShowsNothingAndItsCommandsDoNothing)
{
    TfrmOrderDetail* e = openOrder(order_);
    // The caption joins the order number, its date and the client's name.
    EXPECT_EQ(e->Label2->text().toStdString(), "Заказ №" + number(order_) + " от 15.06.2026 (Иванов)");
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(e->HasCurrentPosition());
    EXPECT_EQ(e->CurrentCodePos(), 0);
    EXPECT_TRUE(e->PositionField("code_pos").isNull());
    EXPECT_FALSE(e->Image1->HasPicture());
    EXPECT_TRUE(e->lbSizes->text().isEmpty());
    EXPECT_EQ(e->DBGridSM->model()->rowCount(), 0);
    // Delete and the position dialog need a current position, so with none they show no message
    // box and open no dialog.
    e->Button4->click();
    e->Button5->click();
    EXPECT_THAT(boxes_.log(), IsEmpty());
    EXPECT_TRUE(windows<TfrmGetPosInf>().empty());
    // the two document buttons wait for the documents
    EXPECT_EQ(e->Button6->text(), QString::fromUtf8("Калькуляция позиции"));
    EXPECT_EQ(e->Button7->text(), QString::fromUtf8("Тех карта позиции"));
    EXPECT_FALSE(e->Button6->isEnabled());
    EXPECT_FALSE(e->Button7->isEnabled());
}

TEST_F(PositionsTab, ANewOrderMustBeSavedBeforeAPositionIsAdded)
{
    // The code past the last order is not yet in the database, so the editor works as a new,
    // unsaved order.
    auto* e = TMdiChild::open<TfrmOrderDetail>(true, nullptr, order_ + 1);
    e->SetNewOrderDefaults();
    e->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), 0);
    boxes_.answer(IDOK);
    e->Button3->click();
    EXPECT_THAT(boxes_.log(),
                ElementsAre("Перед добавлением позиции необходимо сохранить новый заказ | Внимание | 0x30"));
    // After the warning the editor returns to the first tab and focuses Button2, and no products
    // picker is opened.
    EXPECT_EQ(e->PageControl1->currentIndex(), 0);
    EXPECT_EQ(e->focusWidget(), e->Button2);
    EXPECT_EQ(e->ProductsForm(), nullptr);
    EXPECT_FALSE(e->Button1->isEnabled());   // nothing to re-price yet
}

TEST_F(PositionsTab, APickedProductBecomesAPositionAndItsDialogOpens)
{
    TfrmOrderDetail* e = openOrder(order_);
    e->Button3->click();
    TfrmProductions* picker = e->ProductsForm();
    ASSERT_NE(picker, nullptr);
    picker->Grid()->setCurrentIndex(picker->Grid()->model()->index(1, 0));   // the door
    // Picking adds one position for the chosen product with quantity 1. The grid lists it right
    // away and makes it current.
    picker->PickClick();
    const auto positions = column("select code_pos, code_prod, qty from orderdetail");
    ASSERT_EQ(positions.size(), 1u);
    const int code = std::stoi(positions[0]);
    EXPECT_EQ(positions[0], std::to_string(code) + "|" + std::to_string(door_) + "|1");
    // A position dialog opens on the new code straight after the pick.
    ASSERT_EQ(windows<TfrmGetPosInf>().size(), 1u);
    EXPECT_EQ(windows<TfrmGetPosInf>()[0]->CodePos(), code);
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), 1);   // already listed
    EXPECT_EQ(e->CurrentCodePos(), code);
    EXPECT_EQ(utf8(db::defaultText(e->PositionField("name"))), "Дверь");

    // a double click opens a further dialog on the current position
    e->DBGrid1->onDoubleClick();
    // The first dialog is still open, so the double click adds a second one rather than reusing
    // it.
    EXPECT_EQ(windows<TfrmGetPosInf>().size(), 2u);
}

// A pick from an empty products list (code 0), or of a product deleted
// meanwhile, would make a position the list never shows: nothing is added.
TEST_F(PositionsTab, APickOfNoProductOrOfAVanishedOneAddsNothing)
{
    TfrmOrderDetail* e = openOrder(order_);
    e->Button3->click();
    // Products are deleted after the picker opened, so the first pick names a product that no
    // longer exists. The picker opened next shows an empty list.
    exec("delete from productions");
    e->ProductsForm()->PickClick();
    e->Button3->click();
    e->ProductsForm()->PickClick();   // the empty list
    EXPECT_EQ(count("select * from orderdetail"), 0);
    EXPECT_TRUE(windows<TfrmGetPosInf>().empty());
    EXPECT_THAT(boxes_.log(), IsEmpty());
}

TEST_F(PositionsTab, TheCurrentPositionShowsItsDrawingSizesAndAdditionalMaterials)
{
    const int first = addPosition(order_, window_);
    const int second = addPosition(order_, door_);
    exec("insert into sizes (code_pos, name_size, value_size) values (" + std::to_string(first) + ", 'A', '1200')");
    exec("insert into sizes (code_pos, name_size) values (" + std::to_string(first) + ", 'B')");
    // Only the МОСКИТ row appears in the materials grid below, while the ПРОФ row added to the
    // same position does not.
    const int extra = addMaterial("'МОСКИТ', 950.00, 0, 1, 'кв.м', 1");
    const int basic = addMaterial("'ПРОФ', 400.00, 5, 0, 'м', 1");
    addRow(first, extra, "0.38");
    addRow(first, basic, "5.80");
    // Sorting by code puts the first added position on row 0, so the opening row is known.
    setSetting("Сортировка", "ПозицииЗаказов", " order by code_pos");
    showMain();
    TfrmOrderDetail* e = openOrder(order_);
    // Pending events are processed so the current row and its selection are settled before they
    // are checked.
    QCoreApplication::processEvents();
    // the list opens on its first row, marked as the current one
    EXPECT_EQ(e->DBGrid1->currentIndex().row(), 0);
    EXPECT_TRUE(e->DBGrid1->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(e->CurrentCodePos(), first);
    // Sizes are shown as name=value pairs joined by commas, and a NULL value leaves nothing after
    // the "=".
    EXPECT_EQ(e->lbSizes->text(), QStringLiteral("A=1200,B="));
    EXPECT_TRUE(e->Image1->HasPicture());   // pic2 of the window
    EXPECT_THAT(shownColumn(e->DBGridSM, 0), ElementsAre("МОСКИТ"));
    // The price is shown with two decimals and a comma as the decimal separator.
    EXPECT_THAT(shownColumn(e->DBGridSM, 2), ElementsAre("950,00"));

    // a double click on the materials, which have no command for it, does nothing
    const QPoint cell = e->DBGridSM->visualRect(e->DBGridSM->model()->index(0, 0)).center();
    QTest::mouseClick(e->DBGridSM->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(e->DBGridSM->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_TRUE(windows<TfrmGetPosInf>().empty());

    select(e, 1);
    // Moving to the door replaces everything the window showed: its sizes and materials are
    // cleared, and its first picture is loaded.
    EXPECT_EQ(e->CurrentCodePos(), second);
    EXPECT_TRUE(e->Image1->HasPicture());   // pic1 of the door, which has no pic2
    EXPECT_TRUE(e->lbSizes->text().isEmpty());
    EXPECT_EQ(e->DBGridSM->model()->rowCount(), 0);
    EXPECT_THAT(boxes_.log(), IsEmpty());
}

// A drawing that cannot be loaded is reported; the frame is emptied and the
// position's sizes and materials are shown all the same, not the previous ones.
TEST_F(PositionsTab, ADrawingThatCannotBeLoadedLeavesNothingOfThePreviousPosition)
{
    const int first = addPosition(order_, window_);
    const int broken = addProduct("Сломанное", "okno1.001", "", "нет.bmp");
    const int second = addPosition(order_, broken);
    exec("insert into sizes (code_pos, name_size, value_size) values (" + std::to_string(first) + ", 'W', '1')");
    exec("insert into sizes (code_pos, name_size, value_size) values (" + std::to_string(second) + ", 'W', '2')");
    setSetting("Сортировка", "ПозицииЗаказов", " order by code_pos");
    TfrmOrderDetail* e = openOrder(order_);
    // The answer is queued before the row changes because the load error box appears during the
    // selection.
    boxes_.answer(IDOK);
    select(e, 1);
    EXPECT_THAT(boxes_.log(), ElementsAre("Не удается загрузить чертеж \"нет.bmp\" из папки wins | Ошибка | 0x10"));
    EXPECT_FALSE(e->Image1->HasPicture());
    // After the failed load, the sizes of the newly selected position are still shown, not those
    // of the one before.
    EXPECT_EQ(e->lbSizes->text(), QStringLiteral("W=2"));
}

TEST_F(PositionsTab, DeleteAsksAndRemovesThePositionWithItsRowsButNotTheOrderSum)
{
    const int position = addPosition(order_, window_);
    addRow(position, addMaterial("'X', 1, 0, 0, 'шт', 1"), "1");
    exec("insert into sizes (code_pos, name_size) values (" + std::to_string(position) + ", 'W')");
    exec("update orders set summa_order=500");
    TfrmOrderDetail* e = openOrder(order_);
    // Answers are used in order: the first delete is refused and keeps the position, and the
    // second is confirmed.
    boxes_.answer(IDNO).answer(IDYES);
    e->Button4->click();
    EXPECT_EQ(count("select * from orderdetail"), 1);
    e->Button4->click();
    EXPECT_THAT(boxes_.log(), ElementsAre("Удалить запись? | Внимание | 0x134", "Удалить запись? | Внимание | 0x134"));
    // A confirmed delete also removes the position's rows in positions and sizes, while the
    // order's stored sum stays at 500.
    for (const char* table : {"orderdetail", "positions", "sizes"}) {
        EXPECT_EQ(count(std::string("select * from ") + table), 0) << table;
    }
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(column("select summa_order from orders")[0], "500");
}

TEST_F(PositionsTab, ATitleClickSortsAndOnlyTheOfferedSortLinesAreUsed)
{
    addPosition(order_, window_);
    addPosition(order_, door_);
    TfrmOrderDetail* e = openOrder(order_);
    // A title click stores the sort line without a leading space, unlike lines set elsewhere in
    // these tests, and re-sorts the list at once.
    const struct { int section; const char* stored; const char* first; } cases[] = {
        {2, "order by t.name", "Окна"},                   // "Тип изделия"
        {1, "order by name", "Дверь"},                    // "Наименование изделия"
    };
    for (const auto& c : cases) {
        e->DBGrid1->horizontalHeader()->sectionClicked(c.section);
        EXPECT_EQ(setting("Сортировка", "ПозицииЗаказов"), c.stored);
        EXPECT_EQ(shownColumn(e->DBGrid1, c.section)[0], c.first);
    }
    setSetting("Сортировка", "ПозицииЗаказов", " order by name, code_pos");
    e->RefreshPos();   // not offered: the list comes unsorted
    // The refresh ignores the unknown line but still lists both positions.
    EXPECT_EQ(e->DBGrid1->model()->rowCount(), 2);

    // The materials grid keeps its own sort key, separate from the positions' key.
    e->DBGridSM->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(setting("Сортировка", "ПозицииСМ"), "order by qty");
}

} // namespace
