/*
 * Builds and runs the position dialog. The constructor lays out the product block, the sizes
 * editor, the additional materials grid and OK, and wires each button and the editor's Enter and
 * exit hooks to a member. FormShow then reads the position row and its product, loads or creates
 * the size rows and opens the grid. IBQuery serves the one-off reads and writes, IBQuery1 lists
 * the sizes and IBQuerySM feeds the grid, so the grid's result stays open while IBQuery is reused.
 * Sizes and the selection text are written as they change, while OK hands Input() and
 * FBasicMaterials to FCalc and tells the owner.
 */
#include "orders/position_dialog.h"

#include "forms/drawing_frame.h"
#include "forms/field_text.h"
#include "forms/file_choice.h"
#include "forms/row_check.h"
#include "orders/calc_files.h"
#include "orders/choice_dialog.h"
#include "orders/money_rules.h"
#include "orders/quantity_edit.h"
#include "orders/sizes_editor.h"
#include "orders/value_prompt.h"
#include "calc/product/comma_text.h"
#include "db/money_text.h"
#include "shell/calc_boxes.h"
#include "shell/default_selection.h"
#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/settings_names.h"
#include "shell/sort_clause.h"
#include "shell/text_boundary.h"
#include "shell/window_messages.h"
#include "text/russian_format.h"
#include "text/text_utils.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <stdexcept>
#include <string_view>

namespace {

// The columns a click on a title of the additional materials sorts by.
constexpr std::array<std::string_view, 4> kSortColumns = {"ID", "Name", "Price_m", "qty"};

// Each entry gives the field, its title and a width; the price column shows a non-null value
// through money::formatCents and a null as empty text.
std::vector<TGridColumn> materialColumns()
{
    return {
        {"ID", "Идентификатор", 15, true},
        {"Name", "Наименование", 25, true},
        {"Price_m", "Цена", 0, true, [](const db::Value& v) { return v.isNull() ? "" : money::formatCents(v.asCents()); }},
        {"code_material", "", 0, false},
        {"qty", "Кол", 5, true},
    };
}

// Database text is CP1251; this turns a value's default text into a QString for display.
QString shown(const db::Value& value)
{
    return qtext::fromCp1251(db::defaultText(value));
}

// A labelled read-only or editable field of the product block.
template <typename T>
T* labelled(QVBoxLayout* layout, QWidget* parent, const char* label, T* control)
{
    // The caption becomes the control's buddy and sits directly above it in the same column.
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    caption->setBuddy(control);
    layout->addWidget(caption);
    layout->addWidget(control);
    return control;
}

QPushButton* button(const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setAutoDefault(true);   // Enter on a focused button presses it
    return b;
}

} // namespace

// The three queries share the main window's database and transaction, and FCalc gets the same pair
// plus the program folder and the calc message box.
TfrmGetPosInf::TfrmGetPosInf(int32_t ACodePos, QWidget* AOwner)
    : TMdiChild(AOwner, ini::geometry::positionDialog),
      FOwnerForm(AOwner),
      FCodePos(ACodePos),
      IBQuerySM(frmMain->IBDatabase, frmMain->IBTransaction),
      IBQuery(frmMain->IBDatabase, frmMain->IBTransaction),
      IBQuery1(frmMain->IBDatabase, frmMain->IBTransaction),
      FCalc(frmMain->IBDatabase, frmMain->IBTransaction, programFolderPath(), &calcMessageBox())
{
    setWindowTitle(QString::fromUtf8("Детализация позиции"));
    auto* layout = new QVBoxLayout(body());
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);

    GroupBox3 = new QGroupBox(QString::fromUtf8("Изделие"), body());
    auto* productBlock = new QHBoxLayout(GroupBox3);
    auto* product = new QVBoxLayout;
    product->setSpacing(2);
    edName = labelled(product, GroupBox3, "Наименование", new QLineEdit(GroupBox3));
    edName->setReadOnly(true);
    edName->setMinimumWidth(240);
    edType = labelled(product, GroupBox3, "Тип", new QLineEdit(GroupBox3));
    edType->setReadOnly(true);
    edQTY = labelled(product, GroupBox3, "Количество", new TQuantityEdit(GroupBox3));
    product->addSpacing(8);
    Button5 = button("Выбор основных материалов", GroupBox3);
    product->addWidget(Button5);
    product->addStretch();
    productBlock->addLayout(product, 1);
    Image1 = new TDrawingFrame(GroupBox3);
    Image1->setFixedSize(197, 197);
    productBlock->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(GroupBox3);

    GroupBox2 = new QGroupBox(QString::fromUtf8("Размеры изделия"), body());
    auto* sizes = new QVBoxLayout(GroupBox2);
    // The dialog itself is the editor's scope: onExit fires only when the focus moves to another
    // control inside this window.
    VLEditor = new TSizesEditor(this, GroupBox2);
    VLEditor->setMinimumWidth(220);
    sizes->addWidget(VLEditor, 1);
    Button1 = button("Автоподбор размеров", GroupBox2);
    // going to it is no leaving of the sizes: the automatic sizes take the values on screen
    // and walk the rows themselves, and no walk's box swallows the click
    VLEditor->AddCompanion(Button1);
    sizes->addWidget(Button1, 0, Qt::AlignLeft);
    top->addWidget(GroupBox2, 1);

    GroupBox1 = new QGroupBox(QString::fromUtf8("Дополнительные материалы"), body());
    auto* materials = new QHBoxLayout(GroupBox1);
    DBGrid1 = new TQueryGrid(materialColumns(), GroupBox1);
    DBGrid1->setMinimumHeight(120);
    materials->addWidget(DBGrid1, 1);
    auto* materialButtons = new QVBoxLayout;
    Button2 = button("Добавить", GroupBox1);
    Button3 = button("Удалить", GroupBox1);
    materialButtons->addWidget(Button2);
    materialButtons->addWidget(Button3);
    materialButtons->addStretch();
    materials->addLayout(materialButtons);
    layout->addWidget(GroupBox1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Button4 = button("Ok", body());
    bottom->addWidget(Button4);
    layout->addLayout(bottom);

    // never smaller than its controls need (the stored or default size may be)
    body()->setMinimumSize(layout->minimumSize());

    onSignal(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    onSignal(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onSignal(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onSignal(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    onSignal(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    VLEditor->onEnter = [this] { VLEditorEnter(); };
    VLEditor->onExit = [this] { VLEditorExit(); };
    // The clause is saved under the additional-materials key before RefreshSM, which reads it back
    // and checks it against kSortColumns.
    DBGrid1->onTitleClick = [this](const TGridColumn& column) {
        // DBGrid1TitleClick
        frmMain->Ini->WriteString(ini::sort::section, ini::sort::additionalMaterials, sortClause(column.Field));
        RefreshSM();
    };
}

TfrmGetPosInf::~TfrmGetPosInf()
{
    VLEditor->onExit = nullptr;   // the focus leaving while the window goes is no exit
}

void TfrmGetPosInf::FormShow()
{
    TMdiChild::FormShow();
    // Set after the base FormShow; expandedTo keeps a stored size that is already larger and only
    // grows a smaller one up to the size hint.
    setMinimumSize(minimumSizeHint());
    resize(size().expandedTo(sizeHint()));

    IBQuery.setSql("select code_prod, qty, basicmaterials from orderdetail where code_pos=:pcode_pos");
    IBQuery.param("pcode_pos").setInt(FCodePos);
    IBQuery.open();
    // A position deleted after the editor listed it yields no row; the throw ends the showing with
    // rowGoneText as the message.
    if (IBQuery.isEmpty()) {
        throw std::runtime_error(rowGoneText());
    }
    // A null or empty selection text falls back to the default selection read from the settings.
    FBasicMaterials = IBQuery.field("basicmaterials").isNull() ? std::string() : IBQuery.field("basicmaterials").asText();
    if (FBasicMaterials.empty()) {
        FBasicMaterials = readDefaultSelection(*frmMain->Ini);
    }
    // A null quantity shows as 0, which TQuantityEdit accepts as text although it lies below the
    // step range.
    edQTY->SetText(IBQuery.field("qty").isNull() ? QStringLiteral("0") : shown(IBQuery.field("qty")));
    // code_prod is copied out before close() so the second query can bind it.
    const db::Value codeProd = IBQuery.field("code_prod");
    IBQuery.close();

    IBQuery.setSql({"select p.code_prod, p.name as name_prod, t.code_type, t.name as name_type, p.filename, p.pic1, "
                    "p.pic2 from productions p, typesizd t where p.code_type=t.code_type",
                    "and code_prod=:pcode_prod"});
    IBQuery.param("pcode_prod").set(codeProd);
    IBQuery.open();
    edName->setText(shown(IBQuery.field("name_prod")));
    edName->setCursorPosition(0);   // the name shown from its start
    edType->setText(shown(IBQuery.field("name_type")));
    // FProdFile names the product's calculation file; ProductCalculation and Input both read it.
    FProdFile = db::defaultText(IBQuery.field("filename"));
    const std::string pic1 = db::defaultText(IBQuery.field("pic1"));
    IBQuery.close();

    // a drawing that cannot be loaded is reported, and the opening goes on
    Image1->ShowDrawing(pic1, this);
    Image1->SetNote(pic1.empty() ? QString::fromUtf8("(пусто)") : QString());

    // When the calculation cannot be made, the method returns before the sizes, the
    // automatic-sizes button and the grid are set up.
    const std::unique_ptr<TRaschet> calculation = ProductCalculation();
    if (!calculation) {
        return;
    }
    // The automatic sizes button shows only when the product defines at least one automatic size.
    Button1->setVisible(calculation->AutoSizes.Count() > 0);
    // SizeNames is a comma text of size names; LoadSizes uses it only when the position has no
    // size rows yet.
    LoadSizes(calculation->SizeNames);
    RefreshSM();
    // A product without sizes leaves the focus where Qt put it.
    if (VLEditor->RowCount() > 0) {
        VLEditor->FocusRow(0);   // the sizes are what is typed first
    }
}

// Builds a fresh calculation from the product file on each call; on failure the error text is
// shown and nullptr returned, which both callers check before use.
std::unique_ptr<TRaschet> TfrmGetPosInf::ProductCalculation() const
{
    std::string error;
    std::unique_ptr<TRaschet> calculation = CreateCalculation(programFolderPath(), FProdFile, &calcMessageBox(), error);
    if (!calculation) {
        ShowError(error);
    }
    return calculation;
}

// Makes sure the position has size rows, then lists them. With no rows, one row is inserted per
// name of sizeNames (for example "W,H" gives two inserts, W then H) and the listing is reopened so
// the new rows appear, ordered by num_size.
void TfrmGetPosInf::LoadSizes(const std::string& sizeNames)
{
    IBQuery1.setSql("select * from sizes where code_pos=:pcode_pos order by num_size");
    IBQuery1.param("pcode_pos").setInt(FCodePos);
    IBQuery1.open();
    if (IBQuery1.isEmpty()) {
        // IBQuery is prepared once and executed per name with its parameters set again; IBQuery1
        // is still open on its empty result here.
        IBQuery.setSql("insert into sizes (code_pos, name_size) values(:pcode_pos, :pName_size)");
        for (const std::string& name : SplitCommaText(sizeNames)) {
            IBQuery.param("pcode_pos").setInt(FCodePos);
            IBQuery.param("pName_size").setText(name);
            IBQuery.exec();
        }
        IBQuery1.setSql("select * from sizes where code_pos=:pcode_pos order by num_size");
        IBQuery1.param("pcode_pos").setInt(FCodePos);
        IBQuery1.open();
    }
    // Clear empties the editor and its current row before the rows are added in num_size order.
    VLEditor->Clear();
    for (IBQuery1.first(); !IBQuery1.eof(); IBQuery1.next()) {
        VLEditor->AddRow(shown(IBQuery1.field("name_size")), shown(IBQuery1.field("value_size")));
    }
    IBQuery1.close();
}

void TfrmGetPosInf::FormClose()
{
    // Dropped before the base close, so focus leaving the sizes while the window shuts runs no
    // size walk and no box.
    VLEditor->onExit = nullptr;
    TMdiChild::FormClose();
}

void TfrmGetPosInf::RefreshSM()
{
    // The grid is shown with no query while IBQuerySM is re-prepared and opened, then given the
    // query again.
    DBGrid1->Show(nullptr);
    // Only materials with prizsm=1 linked to this position through positions are listed, sorted by
    // the stored clause if acceptedSortClause accepts it.
    IBQuerySM.setSql({"select m.*, p.qty from materials m, positions p where p.code_material+0=m.code_material",
                      "and p.code_pos=:pcode_pos and m.prizsm=1",
                      acceptedSortClause(frmMain->Ini->ReadString(ini::sort::section, ini::sort::additionalMaterials, ""),
                                         kSortColumns)});
    IBQuerySM.param("pcode_pos").setInt(FCodePos);
    IBQuerySM.open();
    DBGrid1->Show(&IBQuerySM);
}

// A value passes when rusfmt::parseInt parses its CP1251 text; otherwise a modal box reports the
// input error and false is returned.
bool TfrmGetPosInf::CheckSize(int row)
{
    if (rusfmt::parseInt(qtext::toCp1251(VLEditor->Value(row)))) {
        return true;
    }
    msgbox::windowBox(this, ru("Необходимо вводить только целое значение размера"), ru("Ошибка ввода"), MB_OK);
    return false;
}

// Matches the row by position and size name, not by num_size; requireRowUpdated checks that the
// update hit a row.
void TfrmGetPosInf::StoreSize(int row)
{
    IBQuery.setSql("update sizes set value_size=:pvalue_size where code_pos=:pcode_pos and name_size=:pname_size");
    IBQuery.param("pvalue_size").setText(qtext::toCp1251(VLEditor->Value(row)));
    IBQuery.param("pcode_pos").setInt(FCodePos);
    IBQuery.param("pname_size").setText(qtext::toCp1251(VLEditor->Key(row)));
    IBQuery.exec();
    requireRowUpdated(IBQuery);
}

// Enter on a value. Nothing happens when there is no current row or the value is refused;
// otherwise the value is stored and the focus moves on, so with three rows Enter on row 1 focuses
// row 2 and Enter on row 2 focuses OK.
void TfrmGetPosInf::VLEditorEnter()
{
    const int row = VLEditor->CurrentRow();
    if (row < 0 || !CheckSize(row)) {
        return;
    }
    StoreSize(row);
    if (row + 1 < VLEditor->RowCount()) {
        VLEditor->FocusRow(row + 1);
    } else {
        Button4->setFocus(Qt::TabFocusReason);
    }
}

void TfrmGetPosInf::VLEditorExit()
{
    // Each row is made current before its check, so a refusal leaves the selection on the row the
    // box is about.
    for (int row = 0; row < VLEditor->RowCount(); ++row) {
        VLEditor->SetCurrentRow(row);
        if (!CheckSize(row)) {
            return;   // it stays the current row; the rows after it wait
        }
        StoreSize(row);
    }
}

// Saves the selection text on the position row; requireRowUpdated checks that a row was updated.
void TfrmGetPosInf::StoreSelection(const std::string& text)
{
    IBQuery.setSql("update orderdetail set basicmaterials=:p where code_pos=:pcode_pos");
    IBQuery.param("p").setText(text);
    IBQuery.param("pcode_pos").setInt(FCodePos);
    IBQuery.exec();
    requireRowUpdated(IBQuery);
}

// Opens the choice form over a separate choice calculation that does not depend on the product
// file, starting from FBasicMaterials. On acceptance the edited text becomes both the settings
// default and the position's stored text.
void TfrmGetPosInf::Button5Click()
{
    std::string error;
    const std::unique_ptr<TRaschet> calculation = CreateChoiceCalculation(programFolderPath(), &calcMessageBox(), error);
    if (!calculation) {
        ShowError(error);
        return;
    }
    // FBasicMaterials can still be empty when the settings held no default at opening, so the
    // settings are read again here.
    if (FBasicMaterials.empty()) {
        FBasicMaterials = readDefaultSelection(*frmMain->Ini);
    }
    if (ShowChoiceForm(calculation->Selections, FBasicMaterials)) {
        writeDefaultSelection(*frmMain->Ini, FBasicMaterials);
        StoreSelection(FBasicMaterials);
    }
}

// After confirmation, runs the product's automatic sizes on the values now on screen, writes the
// results into the matching rows and then stores every row through VLEditorExit.
void TfrmGetPosInf::Button1Click()
{
    if (msgbox::windowBox(this, ru("Подобрать размеры автоматически?"), ru("Внимание"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES) {
        return;
    }
    {
        // The calculation lives only in this block and is destroyed before the walk at the end
        // runs.
        const std::unique_ptr<TRaschet> calculation = ProductCalculation();
        if (!calculation) {
            return;
        }
        // With no selection held, the settings default goes through Selections, and the text read
        // back from it is what is kept and stored.
        if (FBasicMaterials.empty()) {
            calculation->Selections.SetText(readDefaultSelection(*frmMain->Ini));
            FBasicMaterials = calculation->Selections.GetText();
            StoreSelection(FBasicMaterials);
        } else {
            calculation->Selections.SetText(FBasicMaterials);
        }
        // the sizes on screen, also those typed and not yet stored
        std::string sizes;
        // Builds a comma text of name=value pairs; rows W and H with values 1200 and 800 give
        // "W=1200,H=800".
        for (int row = 0; row < VLEditor->RowCount(); ++row) {
            if (row > 0) {
                sizes += ',';
            }
            sizes += TrimControls(qtext::toCp1251(VLEditor->Key(row))) + "="
                + TrimControls(qtext::toCp1251(VLEditor->Value(row)));
        }
        calculation->CalcAutoSizes(sizes);
        // Each automatic size sets every row whose name matches it regardless of case; rows with
        // no match keep their value, and nothing is stored until VLEditorExit.
        for (const auto& size : calculation->AutoSizes) {
            const QString name = qtext::fromCp1251(size->Name);
            for (int row = 0; row < VLEditor->RowCount(); ++row) {
                if (VLEditor->Key(row).compare(name, Qt::CaseInsensitive) == 0) {
                    VLEditor->SetValue(row, qtext::fromCp1251(size->ValueText));
                }
            }
        }
    }
    // A refused value stops the storing here with its box, and later rows stay unsaved.
    VLEditorExit();
}

void TfrmGetPosInf::Button2Click()
{
    // Only opens the picker; the choice comes back as a WM_CHILD_DONE message from a
    // TfrmMaterials, handled in windowMessage.
    FMaterialsForm = TfrmMaterials::CreatePicker(this);
}

void TfrmGetPosInf::windowMessage(const TWindowMessage& message)
{
    // qobject_cast yields nullptr for a null sender or one of another type, so such messages are
    // ignored.
    const auto* picker = qobject_cast<const TfrmMaterials*>(message.Sender.data());
    if (message.Msg == WM_CHILD_DONE && picker != nullptr) {
        WMMaterialChosen(*picker);
    }
}

// Asks for the quantity in the picked material's entry unit and converts it with edit_k to
// stock-unit cents, a null factor being flagged to StockQuantityCents. It then checks that the
// position still exists, inserts the positions row and reopens the grid.
void TfrmGetPosInf::WMMaterialChosen(const TfrmMaterials& picker)
{
    const db::Value code = picker.Field("code_material");
    if (code.isNull() || code.asInt64() == 0) {
        return;   // a pick from an empty list
    }
    const std::string unit = db::defaultText(picker.Field("edit_izm"));
    const db::Value factor = picker.Field("edit_k");
    frmGetValue->setWindowTitle(QString::fromUtf8("Введите значение"));
    frmGetValue->SetLabel(QString::fromUtf8("Количество материала (") + qtext::fromCp1251(unit) + ")");
    if (frmGetValue->exec() != QDialog::Accepted) {
        return;
    }
    const int64_t quantity =
        StockQuantityCents(qtext::toCp1251(frmGetValue->LabeledEdit1->text()), factor.asDouble(), !factor.isNull());
    // rowStillThere, given this dialog, decides whether the position's orderdetail row exists;
    // when it does not, nothing is inserted.
    if (!rowStillThere(IBQuery, this, "orderdetail", "code_pos", FCodePos)) {
        return;
    }
    IBQuery.setSql({"insert into positions (code_pos, code_material, qty)", "values (:pcode_pos, :pcode_material, :pqty)"});
    IBQuery.param("pcode_pos").setInt(FCodePos);
    IBQuery.param("pcode_material").set(code);
    IBQuery.param("pqty").setCents(quantity);
    IBQuery.exec();
    RefreshSM();
}

// Deletes the grid's current material after confirmation. Its code is read from IBQuerySM's
// current row before the box, and every positions row of this position with that code is removed.
void TfrmGetPosInf::Button3Click()
{
    // An empty grid has no current row, so there is nothing to delete.
    if (IBQuerySM.isEmpty()) {
        return;
    }
    const db::Value code = IBQuerySM.field("code_material");
    if (msgbox::windowBox(this, ru("Удалить материал?"), ru("Внимание"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES) {
        return;
    }
    IBQuery.setSql("delete from positions where code_pos=:pcode_pos and code_material+0=:pcode_material");
    IBQuery.param("pcode_pos").setInt(FCodePos);
    IBQuery.param("pcode_material").set(code);
    IBQuery.exec();
    RefreshSM();
}

TPositionInput TfrmGetPosInf::Input() const
{
    // The quantity goes as typed and the selection as the settings default; the position's own
    // text is passed to PricePosition separately as FBasicMaterials.
    return {FCodePos, FProdFile, qtext::toCp1251(edQTY->Text()), readDefaultSelection(*frmMain->Ini)};
}

void TfrmGetPosInf::Button4Click()
{
    // Only SizesMissing keeps the dialog open with a warning; any other result tells the owner and
    // closes. An exception from PricePosition skips both.
    if (FCalc.PricePosition(Input(), FBasicMaterials) == TPositionCalc::TOkResult::SizesMissing) {
        msgbox::windowBox(this, ru("Требуется заполнить значения всех размеров!"), ru("Внимание"), MB_OK | MB_ICONHAND);
        return;
    }
    // The owner gets WM_POSITION_SAVED with this dialog as an argument before close() runs.
    SendMessage(FOwnerForm, WM_POSITION_SAVED, 0, this);
    close();
}
