// The order editor's positions tab and "Пересчитать" (see order_detail.h).

#include "orders/order_detail.h"

#include "forms/drawing_frame.h"
#include "forms/field_text.h"
#include "forms/query_grid.h"
#include "orders/position_dialog.h"
#include "db/money_text.h"
#include "shell/calendar.h"
#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/settings_names.h"
#include "shell/sort_clause.h"
#include "shell/text_boundary.h"
#include "shell/window_messages.h"
#include "text/russian_format.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <span>
#include <string_view>

namespace {

// The sort columns the title clicks store.
constexpr std::array<std::string_view, 8> kPositionSorts = {"code_pos",  "name",       "t.name", "summa_pos",
                                                            "summa_sm",  "QTY",        "glass_type", "winsq"};
// These are the material grid's field names. storedSort passes this list, or kPositionSorts, to
// acceptedSortClause together with the stored text.
constexpr std::array<std::string_view, 4> kMaterialSorts = {"ID", "Name", "Price_m", "qty"};

// A NULL amount shows as an empty cell rather than 0. Any other amount is formatted from its
// cents.
std::string moneyText(const db::Value& value)
{
    return value.isNull() ? std::string() : money::formatCents(value.asCents());
}

// These are the positions grid's columns, in the order of the query fields. The pic1 and pic2
// columns carry no title, and IBQueryDetailAfterScroll reads them from the current row to choose
// the drawing.
std::vector<TGridColumn> positionColumns()
{
    return {
        {"code_pos", "Сер. ном", 0, true},
        {"name", "Наименование изделия", 35, true},
        {"type_name", "Тип изделия", 25, true},
        {"summa_pos", "Сумма позиции", 0, true, moneyText},
        {"summa_sm", "Сумма СМ", 0, true, moneyText},
        {"QTY", "Количество", 0, true},
        {"pic1", "", 0, false},
        {"pic2", "", 0, false},
        {"filename", "", 0, false},
        {"basicmaterials", "", 0, false},
        {"glass_type", "Тип стеклопакета", 20, true},
        {"winsq", "Площадь", 0, true},
    };
}

std::vector<TGridColumn> materialColumns()
{
    return {
        {"ID", "Идентификатор", 15, true},
        {"Name", "Наименование", 25, true},
        {"Price_m", "Цена", 0, true, moneyText},
        {"qty", "Кол", 5, true},
    };
}

// Reads the sort text stored under key, which is empty when the key is missing. acceptedSortClause
// then checks it against the allowed column list, and its result is what gets appended to the
// query.
std::string storedSort(const std::string& key, std::span<const std::string_view> columns)
{
    return acceptedSortClause(frmMain->Ini->ReadString(ini::sort::section, key, ""), columns);
}

QPushButton* commandButton(const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setAutoDefault(true);   // Enter on a focused button presses it
    return button;
}

} // namespace

// Lays out the positions tab. A bold title and a row of commands sit above a vertical splitter.
// The splitter holds the positions grid on top and, below it, the position's extra materials
// beside its drawing and sizes. Button6 and Button7 start disabled and get no handler here.
// Button1 is not created in this method, so it must already exist when this method runs.
void TfrmOrderDetail::BuildPositionsTab()
{
    QWidget* tab = TabSheet2;
    auto* layout = new QVBoxLayout(tab);

    auto* Panel1 = new QWidget(tab);
    Panel1->setMinimumHeight(53);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(Panel1);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setStyleSheet(QStringLiteral("color: maroon"));
    panel->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    Button3 = commandButton("Добавить позицию", Panel1);
    Button4 = commandButton("Удалить позицию", Panel1);
    Button5 = commandButton("Детализация позиции", Panel1);
    Button6 = commandButton("Калькуляция позиции", Panel1);
    Button7 = commandButton("Тех карта позиции", Panel1);
    Button6->setEnabled(false);
    Button7->setEnabled(false);
    for (QPushButton* button : {Button3, Button4, Button5, Button6, Button7}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    panel->addLayout(buttons);
    layout->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Vertical, tab);
    DBGrid1 = new TQueryGrid(positionColumns(), Splitter1);
    // a few positions in view, whatever the splitter
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height()
                              + 5 * DBGrid1->verticalHeader()->defaultSectionSize() + 4);
    auto* Panel3 = new QWidget(Splitter1);
    Panel3->setMinimumHeight(234);
    auto* details = new QHBoxLayout(Panel3);
    details->setContentsMargins(0, 4, 0, 0);
    auto* materials = new QVBoxLayout;
    auto* Label3 = new QLabel(QString::fromUtf8("Дополнительные материалы позиции"), Panel3);
    DBGridSM = new TQueryGrid(materialColumns(), Panel3);
    DBGridSM->setMinimumSize(421, 189);
    Label3->setBuddy(DBGridSM);
    materials->addWidget(Label3);
    materials->addWidget(DBGridSM, 1);
    details->addLayout(materials, 1);
    auto* drawing = new QVBoxLayout;
    Image1 = new TDrawingFrame(Panel3);
    Image1->setFixedSize(189, 189);
    lbSizes = new QLabel(Panel3);
    lbSizes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    drawing->addWidget(Image1);
    drawing->addWidget(lbSizes);
    drawing->addStretch();
    details->addLayout(drawing);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Panel3);
    // Stretch factor 1 gives the positions grid all the extra height when the tab grows, while the
    // lower panel keeps its size.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setSizes({300, 234});
    layout->addWidget(Splitter1, 1);

    onSignal(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    onSignal(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    onSignal(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    onSignal(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Each move of the positions grid's current row refreshes the drawing, the sizes and the
    // materials for that row.
    DBGrid1->onScroll = [this] { IBQueryDetailAfterScroll(); };
    DBGrid1->onDoubleClick = [this] { Button5Click(); };
    DBGrid1->onTitleClick = [this](const TGridColumn& column) {
        // DBGrid1TitleClick
        const std::string field = column.Field == "type_name" ? "t.name" : column.Field;
        frmMain->Ini->WriteString(ini::sort::section, ini::sort::orderPositions, sortClause(field));
        RefreshPos();
    };
    DBGridSM->onTitleClick = [this](const TGridColumn& column) {
        // DBGridSMTitleClick
        frmMain->Ini->WriteString(ini::sort::section, ini::sort::positionMaterials, sortClause(column.Field));
        RefreshSm();
    };
}

void TfrmOrderDetail::TabSheet2Show()
{
    // The title is built from the editor's fields as they stand now, with the date converted from
    // the CP1251 text that formatDate gives. The client name is appended only when that field is
    // filled.
    QString title = QString::fromUtf8("Заказ №") + edCode->text() + QString::fromUtf8(" от ")
        + qtext::fromCp1251(rusfmt::formatDate(dateRecOf(dtpDateOrder->date())));
    if (!edClient->text().isEmpty()) {
        title += " (" + edClient->text() + ")";
    }
    Label2->setText(title);
    // The positions query reruns every time the tab is shown.
    RefreshPos();
}

void TfrmOrderDetail::RefreshPos()
{
    // The grid is detached before the query closes and is reattached only to an open query, so it
    // never shows a closed one.
    DBGrid1->Show(nullptr);
    IBQueryDetail.close();
    if (!FIsNew) {   // a new order has no positions (its number is only foretold)
        IBQueryDetail.setSql({"select od.winsq, od.glass_type, od.basicmaterials, p.filename, od.code_pos, p.name as "
                              "name, t.name as type_name, od.summa_pos, od.summa_sm, od.QTY, p.pic1, p.pic2 from "
                              "orderdetail od, productions p, typesizd t ",
                              "where od.code_prod=p.code_prod and t.code_type=p.code_type and code_order=:pCode_order",
                              storedSort(ini::sort::orderPositions, kPositionSorts)});
        IBQueryDetail.param("pCode_order").setInt(FCodeOrder);
        IBQueryDetail.open();
    }
    // For a new order the query stays closed and the grid is left empty.
    DBGrid1->Show(IBQueryDetail.isOpen() ? &IBQueryDetail : nullptr);
}

void TfrmOrderDetail::IBQueryDetailAfterScroll()
{
    const bool any = HasCurrentPosition();
    // With no current row both picture names are empty. When both are set, pic2 is shown rather
    // than pic1.
    const std::string pic2 = any ? db::defaultText(PositionField("pic2")) : std::string();
    const std::string pic1 = any ? db::defaultText(PositionField("pic1")) : std::string();
    // a drawing that cannot be loaded is reported and the frame stays empty; the rest follows all the same
    Image1->ShowDrawing(pic2.empty() ? pic1 : pic2, this);

    std::string sizes;
    if (any) {
        IBQueryRep.setSql("select * from sizes where code_pos=:pcode_pos order by num_size");
        IBQueryRep.param("pcode_pos").setInt(CurrentCodePos());
        IBQueryRep.open();
        for (; !IBQueryRep.eof(); IBQueryRep.next()) {
            // recNo is 0 for the first row, so commas fall only between pairs, as in
            // "A=100,B=200".
            if (IBQueryRep.recNo() > 0) {
                sizes += ',';
            }
            sizes += db::defaultText(IBQueryRep.field("name_size")) + "=" + db::defaultText(IBQueryRep.field("value_size"));
        }
        IBQueryRep.close();
    }
    lbSizes->setText(qtext::fromCp1251(sizes));
    // The materials follow the current position, so they are reloaded after every scroll as well.
    RefreshSm();
}

void TfrmOrderDetail::RefreshSm()
{
    DBGridSM->Show(nullptr);
    // Only materials with prizsm=1 are listed, each with the quantity taken from the position's
    // own row in positions. Unlike RefreshPos, this query runs even when there is no current
    // position.
    IBQuerySM.setSql({"select m.*, p.qty from positions p, materials m where p.code_pos=:pCode_pos and "
                      "p.code_material+0=m.code_material and m.prizsm=1",
                      storedSort(ini::sort::positionMaterials, kMaterialSorts)});
    // With no current position, the parameter gets the empty Value that PositionField returns.
    IBQuerySM.param("pCode_pos").set(PositionField("code_pos"));
    IBQuerySM.open();
    DBGridSM->Show(&IBQuerySM);
}

bool TfrmOrderDetail::HasCurrentPosition() const
{
    // A position is current only while the query is open and not past its end, and an empty result
    // is at eof straight away.
    return IBQueryDetail.isOpen() && !IBQueryDetail.eof();
}

int32_t TfrmOrderDetail::CurrentCodePos() const
{
    return HasCurrentPosition() ? IBQueryDetail.field("code_pos").asInt() : 0;
}

const db::Value& TfrmOrderDetail::PositionField(std::string_view name) const
{
    // The Value is static so the reference returned for the no-row case stays valid after the
    // call.
    static const db::Value none;
    return HasCurrentPosition() ? IBQueryDetail.field(name) : none;
}

// A new order, or one whose row is not found in orders, cannot take positions. In that case the
// editor switches to the first tab, focuses Button2 and warns. Otherwise a product picker is
// created and kept in FProductsForm.
void TfrmOrderDetail::Button3Click()
{
    bool stored = false;
    if (!FIsNew) {
        IBQuery.setSql("select * from orders where code_order=:pCode_order");
        IBQuery.param("pCode_order").setInt(FCodeOrder);
        IBQuery.open();
        stored = !IBQuery.isEmpty();
        IBQuery.close();
    }
    if (!stored) {
        PageControl1->setCurrentIndex(0);
        Button2->setFocus();
        msgbox::windowBox(this, ru("Перед добавлением позиции необходимо сохранить новый заказ"), ru("Внимание"),
                          MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    FProductsForm = TfrmProductions::CreatePicker(this);
}

void TfrmOrderDetail::WMProductChosen(int64_t codeProd)
{
    // a pick from an empty list, or a product (or its type) deleted meanwhile, adds nothing:
    // the positions list would never show the row
    IBQuery.setSql("select p.code_prod from productions p, typesizd t where p.code_type=t.code_type and "
                   "p.code_prod=:pcode_prod");
    IBQuery.param("pcode_prod").setInt(codeProd);
    IBQuery.open();
    // A codeProd of 0 counts as no pick, whatever the query returned.
    const bool there = codeProd != 0 && !IBQuery.isEmpty();
    IBQuery.close();
    if (!there) {
        return;
    }
    IBQuery.setSql({"insert into orderdetail (code_order, code_prod, qty) values (:pcode_order, :pcode_prod, 1)",
                    "returning code_pos"});
    IBQuery.param("pcode_order").setInt(FCodeOrder);
    IBQuery.param("pcode_prod").setInt(codeProd);
    IBQuery.exec();
    const int32_t codePos = IBQuery.field("code_pos").asInt();
    IBQuery.close();
    RefreshPos();
    TfrmGetPosInf::Create(codePos, this);
}

void TfrmOrderDetail::WMPositionSaved()
{
    RefreshPos();
}

void TfrmOrderDetail::Button4Click()
{
    if (!HasCurrentPosition()) {
        return;
    }
    // The code is taken from the row that is current at the click, before the question is asked.
    const int32_t codePos = CurrentCodePos();
    if (msgbox::windowBox(this, ru("Удалить запись?"), ru("Внимание"), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        != IDYES) {
        return;
    }
    // The position's rows in positions are deleted first, and its orderdetail row after them.
    IBQuery.setSql("delete from positions where code_pos=:pcode_pos");
    IBQuery.param("pcode_pos").setInt(codePos);
    IBQuery.exec();
    IBQuery.setSql("delete from orderdetail where code_pos=:pCode_pos");
    IBQuery.param("pCode_pos").setInt(codePos);
    IBQuery.exec();
    RefreshPos();
}

void TfrmOrderDetail::Button5Click()
{
    if (HasCurrentPosition()) {
        TfrmGetPosInf::Create(CurrentCodePos(), this);
    }
}

void TfrmOrderDetail::CalcOrderSumma()
{
    // Recalculates and stores the sums in the database only. The sum box on the form is left
    // untouched here.
    FOrderSums.Recalculate(FCodeOrder, isMont->isChecked(), isCredit->isChecked());
}

void TfrmOrderDetail::Button1Click()
{
    if (msgbox::windowBox(this, ru("Выполнить пересчет суммы заказа с учетом новых цен материалов?"), ru("Внимание"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES) {
        return;
    }
    CalcOrderSumma();
    // The sum is read back from the orders row, so the box shows what was stored, and a NULL sum
    // shows as 0.
    const db::Value sum = FOrderSums.StoredSum(FCodeOrder);
    edSumma_order->setText(sum.isNull() ? QStringLiteral("0") : qtext::fromCp1251(db::defaultText(sum)));
}
