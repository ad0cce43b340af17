/*
 * Builds and runs the header tab of the order editor and routes its window messages. The
 * constructor lays out three columns of captioned controls, chains the tab order, builds the
 * positions tab and then lets the registered document hook connect its buttons. TabSheet1Show
 * refills the own-firm lists from the clients table and, for a stored order, reads area,
 * installation and firm from its orders row; myFirm and the hidden ComboBox2 stay index-aligned so
 * a chosen name maps to its code. Button2Click converts every field first, then inserts or updates
 * the orders row through IBQuery, which StoreMyFirm, WMClientChosen and LoadOrder also use.
 */
#include "orders/order_detail.h"

#include "catalogues/clients.h"
#include "forms/editor_layout.h"
#include "forms/field_text.h"
#include "forms/row_check.h"
#include "orders/order_display.h"
#include "db/money_text.h"
#include "shell/calendar.h"
#include "shell/error_handler.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/settings_names.h"
#include "shell/text_boundary.h"
#include "shell/window_messages.h"
#include "text/exact_decimal.h"
#include "text/russian_format.h"
#include "text/text_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

namespace {

// The lengths of the text columns the header writes (orders.prim, orders.addrdest).
constexpr int kPrimLength = 100;
constexpr int kAddrDestLength = 100;

// One column of the header: each control under its label.
class Column {
public:
    // Each column is a vertical box added with stretch 1, so the three columns share the header's
    // spare width equally; captions sit 2 pixels above their controls.
    Column(QWidget* parent, QHBoxLayout* columns) : parent_(parent), layout_(new QVBoxLayout)
    {
        layout_->setSpacing(2);
        columns->addLayout(layout_, 1);
    }

    // Puts an optional caption, buddied to the control, above either the control alone or a row
    // where the control takes the spare width beside its button; 4 pixels follow each entry.
    // Returns the control so the caller stores it in the same statement.
    template <typename T>
    T* add(const char* label, T* control, QPushButton* button = nullptr)
    {
        if (label != nullptr) {
            auto* caption = new QLabel(QString::fromUtf8(label), parent_);
            caption->setBuddy(control);
            layout_->addWidget(caption);
        }
        if (button == nullptr) {
            layout_->addWidget(control);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(control, 1);
            row->addWidget(button);
            layout_->addLayout(row);
        }
        layout_->addSpacing(4);
        return control;
    }

    void addWidget(QWidget* widget) { layout_->addWidget(widget); }
    // The stretch keeps the entries packed at the top of the column.
    void end() { layout_->addStretch(); }

private:
    QWidget* parent_;
    QVBoxLayout* layout_;
};

// New pickers start on today; LoadOrder overrides only the dates the stored order has.
QDateEdit* todayPicker(QWidget* parent)
{
    QDateEdit* picker = datePicker(parent, "dd.MM.yyyy");
    picker->setDate(Today());
    return picker;
}

// The editor's text converted to code page 1251; every text this editor writes to the database or
// reports passes through it.
std::string textOf(const QLineEdit* edit)
{
    return qtext::toCp1251(edit->text());
}

// A database value as display text: its default text form, converted from code page 1251. Every
// stored field this editor shows goes through it.
QString shown(const db::Value& value)
{
    return qtext::fromCp1251(db::defaultText(value));
}

// A paid sum or order sum: 0 when empty, else the typed amount; a text that
// is no amount stops the save with the conversion message.
int64_t amountCents(const QLineEdit* edit)
{
    if (edit->text().isEmpty()) {
        return 0;
    }
    return money::fromText(textOf(edit)).toCents();
}

// A number of the header in hundredths, read exactly and reduced half away
// from zero at once: the fallback when the text is no number; a number too
// large for the column is refused.
int64_t centsOr(const QLineEdit* edit, int64_t fallback)
{
    const std::string text = textOf(edit);
    if (const auto cents = money::parseCents(text)) {
        return *cents;
    }
    // Tells a number that parseCents rejected for its size apart from text that is no number at
    // all: the first throws and stops the save, the second takes the fallback.
    if (decimal::readExact(text)) {
        throw std::runtime_error(ru("Число ") + text + ru(" слишком велико для заказа"));
    }
    return fallback;
}

// A function-local static, so the hook exists before any editor is built; it stays empty until
// SetDocumentCommands runs, and the constructor then skips it.
std::function<void(TfrmOrderDetail&)>& documentCommands()
{
    static std::function<void(TfrmOrderDetail&)> connect;
    return connect;
}

} // namespace

// Editors already built keep what the previous hook connected, since the constructor calls the
// hook once.
void TfrmOrderDetail::SetDocumentCommands(std::function<void(TfrmOrderDetail&)> connect)
{
    documentCommands() = std::move(connect);
}

// The four queries and FOrderSums all work on the main window's one database and transaction.
TfrmOrderDetail::TfrmOrderDetail(bool AIsNew, QWidget* AOwner, int32_t ACodeOrder)
    : TMdiChild(AOwner, ini::geometry::orderEditor),
      FIsNew(AIsNew),
      FOrdersForm(AOwner),
      FCodeOrder(ACodeOrder),
      IBQuery(frmMain->IBDatabase, frmMain->IBTransaction),
      IBQueryRep(frmMain->IBDatabase, frmMain->IBTransaction),
      IBQueryDetail(frmMain->IBDatabase, frmMain->IBTransaction),
      IBQuerySM(frmMain->IBDatabase, frmMain->IBTransaction),
      FOrderSums(frmMain->IBDatabase, frmMain->IBTransaction)
{
    setWindowTitle(QString::fromUtf8("Содержание заказа"));
    auto* layout = new QVBoxLayout(body());
    PageControl1 = new QTabWidget(body());
    layout->addWidget(PageControl1, 1);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QString::fromUtf8("Шапка заказа"));
    PageControl1->addTab(TabSheet2, QString::fromUtf8("Позиции заказа"));

    QWidget* tab = TabSheet1;
    auto* columns = new QHBoxLayout(tab);
    columns->setSpacing(16);

    Column order(tab, columns);
    // The code changes only through SetCode: first the foretold one, then the database's after the
    // first save.
    edCode = order.add("Номер заказа", new QLineEdit(tab));
    edCode->setReadOnly(true);
    dtpDateOrder = order.add("Дата заказа", todayPicker(tab));
    dtpDateComplite = order.add("Дата выполнения", todayPicker(tab));
    ComboBox1 = order.add("Статус заказа", new QComboBox(tab));
    // The item index is what Button2Click stores as Status_order and LoadOrder selects back, so
    // the order of kOrderStatusNames is the stored encoding.
    for (const char* status : kOrderStatusNames) {
        ComboBox1->addItem(QString::fromUtf8(status));
    }
    myFirm = order.add("Заключать договор от фирмы:", new QComboBox(tab));
    ComboBox2 = new QComboBox(tab);
    ComboBox2->hide();
    Button8 = new QPushButton(QString::fromUtf8("Автономер"), tab);
    edNumDoc = order.add("Номер договора", new QLineEdit(tab), Button8);
    order.end();

    Column client(tab, columns);
    btnBrowse = new QPushButton(QStringLiteral("..."), tab);
    btnBrowse->setFixedWidth(32);
    // Read-only: the customer changes only through the picker, which also fills the hidden
    // edCodeClient that Button2Click checks.
    edClient = client.add("Клиент", new QLineEdit(tab), btnBrowse);
    edClient->setReadOnly(true);
    edCodeClient = new QLineEdit(tab);
    edCodeClient->hide();
    edAddrDest = client.add("Адрес доставки", new QLineEdit(tab));
    edAddrDest->setMaxLength(kAddrDestLength);
    edPrim = client.add("Примечание", new QLineEdit(tab));
    for (QLineEdit* edit : {edClient, edAddrDest, edPrim}) {
        showTextStart(edit);
    }
    edPrim->setMaxLength(kPrimLength);
    btnReCalc = new QPushButton(QString::fromUtf8("Изменить"), tab);
    edSumma_opl = client.add("Сумма оплаты", new QLineEdit(tab), btnReCalc);
    // Disabled until "Изменить" enables it; the order sum stays disabled and is filled by loading
    // or re-pricing.
    edSumma_opl->setEnabled(false);
    Button1 = new QPushButton(QString::fromUtf8("Пересчитать"), tab);
    Button1->setEnabled(!FIsNew);   // a new order has nothing to re-price before its first save
    edSumma_order = client.add("Сумма заказа", new QLineEdit(tab), Button1);
    edSumma_order->setEnabled(false);
    client.end();

    Column costs(tab, columns);
    edPlos = costs.add("Площадь заказа кв. м.", new QLineEdit(tab));
    edPlos->setReadOnly(true);
    edMont = costs.add("Стоимость монтажа за 1 кв.м.", new QLineEdit(tab));
    // Key presses in edMont go through eventFilter, which lets only digits, the comma and control
    // keys reach it.
    edMont->installEventFilter(this);
    edTotal = costs.add("Всего", new QLineEdit(tab));
    edTotal->setReadOnly(true);
    // A checkbox carries its own text, so it gets no caption above it.
    isMont = costs.add(nullptr, new QCheckBox(QString::fromUtf8("Учитывать монтаж"), tab));
    edCredit = costs.add("% ставка кредита", new QLineEdit(tab));
    isCredit = costs.add(nullptr, new QCheckBox(QString::fromUtf8("Учитывать кредит"), tab));
    auto* coefficients = new QGroupBox(QString::fromUtf8("Коэффициенты"), tab);
    auto* coefficientsLayout = new QHBoxLayout(coefficients);
    auto* rateColumn = new QVBoxLayout;
    auto* profitColumn = new QVBoxLayout;
    edK1 = new QLineEdit(coefficients);
    edK2 = new QLineEdit(coefficients);
    // Each coefficient gets its own caption-over-edit column, the two side by side inside the
    // group box.
    for (auto [column, label, edit] : {std::tuple{rateColumn, "Курс", edK1}, std::tuple{profitColumn, "Рентабельность", edK2}}) {
        auto* caption = new QLabel(QString::fromUtf8(label), coefficients);
        caption->setBuddy(edit);
        column->addWidget(caption);
        column->addWidget(edit);
        coefficientsLayout->addLayout(column);
    }
    costs.addWidget(coefficients);
    costs.end();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    // Placed below the tabs, so "Сохранить" saves the header whichever tab is shown.
    Button2 = new QPushButton(QString::fromUtf8("Сохранить"), body());
    bottom->addWidget(Button2);
    layout->addLayout(bottom);
    // Tab runs down each column of the header, then to "Сохранить"
    QWidget* const tabChain[] = {edCode,      dtpDateOrder, dtpDateComplite, ComboBox1, myFirm, edNumDoc,
                              Button8,     edClient,     btnBrowse,       edAddrDest, edPrim, edSumma_opl,
                              btnReCalc,   edSumma_order, Button1,        edPlos,    edMont, edTotal,
                              isMont,      edCredit,     isCredit,        edK1,      edK2,   Button2};
    // Links each control to the next: the 24 controls give 23 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(tabChain); ++i) {
        setTabOrder(tabChain[i - 1], tabChain[i]);
    }

    // Built before the hook runs, since the hook connects the positions tab's document buttons.
    BuildPositionsTab();
    if (documentCommands()) {
        documentCommands()(*this);
    }
    // never smaller than the header and the positions need (the stored or default size may be)
    body()->setMinimumSize(layout->sizeHint());

    onSignal(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    onSignal(btnReCalc, &QPushButton::clicked, this, [this] { btnReCalcClick(); });
    onSignal(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    onSignal(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // QComboBox::activated fires only on a user choice, not on the setCurrentIndex calls in
    // TabSheet1Show, so reloading the lists never writes a firm through this path.
    onSignal(myFirm, &QComboBox::activated, this, [this](int index) { SelectMyFirm(index); });
    // Switching tabs rereads the tab shown: index 0 the header, any other the positions.
    onSignal(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) {
            TabSheet1Show();
        } else {
            TabSheet2Show();
        }
    });

    // FormCreate
    SetCode(FCodeOrder);
}

// Keeps FCodeOrder and edCode in step; with the "%.6d" form the header names, code 42 shows as
// 000042.
void TfrmOrderDetail::SetCode(int32_t code)
{
    FCodeOrder = code;
    edCode->setText(qtext::fromCp1251(OrderNumberText(code)));
}

// Showing the window always lands on a freshly read header: when tab 0 is already current no
// currentChanged fires, so TabSheet1Show is called directly; otherwise the index change fires it.
void TfrmOrderDetail::FormShow()
{
    TMdiChild::FormShow();
    // with its frame, as the main window's area draws it
    setMinimumSize(minimumSizeHint());
    if (PageControl1->currentIndex() == 0) {
        TabSheet1Show();
    } else {
        PageControl1->setCurrentIndex(0);
    }
}

// Tells the owning register that this editor is done, after the base close handling.
void TfrmOrderDetail::FormClose()
{
    TMdiChild::FormClose();
    SendMessage(FOrdersForm, WM_CHILD_DONE, 0, this);
}

// Rebuilds both firm lists from the clients marked is_myfirm, in the same order so index i names
// and codes the same firm. A stored order with a firm selects it and returns; otherwise the firm
// chosen before the reload is reselected, else the first, and myFirmChange stores it for a stored
// order.
void TfrmOrderDetail::TabSheet1Show()
{
    // while the order is new, the firm chosen on screen is kept
    const QString chosen = FIsNew ? ComboBox2->currentText() : QString();
    IBQueryRep.setSql("select * from clients where is_myfirm=1");
    IBQueryRep.open();
    myFirm->clear();
    ComboBox2->clear();
    // Clears a greyed name left by an earlier reload.
    myFirm->setPlaceholderText(QString());
    for (; !IBQueryRep.eof(); IBQueryRep.next()) {
        myFirm->addItem(shown(IBQueryRep.field("name_client")));
        ComboBox2->addItem(shown(IBQueryRep.field("code_client")));
    }
    IBQueryRep.close();

    if (FIsNew) {
        edPlos->clear();
        edTotal->clear();
    } else {
        IBQueryRep.setSql("select code_myfirm, plos, mont, total_mont from orders where code_order=:pcode_order");
        IBQueryRep.param("pcode_order").setInt(FCodeOrder);
        IBQueryRep.open();
        edPlos->setText(shown(IBQueryRep.field("plos")));
        const QString mont = shown(IBQueryRep.field("mont"));
        // An empty stored mont leaves edMont as it was: the settings default or what was typed.
        if (!mont.isEmpty()) {
            edMont->setText(mont);
        }
        edTotal->setText(shown(IBQueryRep.field("total_mont")));
        // Taken before close, since the same query is reused for the firm's own row.
        const db::Value firm = IBQueryRep.field("code_myfirm");
        IBQueryRep.close();
        if (!firm.isNull()) {
            IBQueryRep.setSql("select * from clients where code_client=:pcode");
            IBQueryRep.param("pcode").setInt(firm.asInt64());
            IBQueryRep.open();
            // The stored firm is found by its code in ComboBox2, and the same index selects its
            // name in myFirm.
            const int index = ComboBox2->findText(shown(firm));
            myFirm->setCurrentIndex(index);
            ComboBox2->setCurrentIndex(index);
            if (index < 0) {
                // the stored firm is no own firm any more: its name, greyed, until another is chosen
                myFirm->setPlaceholderText(shown(IBQueryRep.field("name_client")));
            }
            IBQueryRep.close();
            // Returns without myFirmChange, so reloading never rewrites the stored firm.
            return;
        }
    }
    // A stored order never gets here with a chosen text, so it takes the first firm. E.g. a new
    // order whose second firm was chosen keeps the second after a reload; if that firm lost
    // is_myfirm, the first is taken.
    int index = ComboBox2->findText(chosen);
    if (index < 0 && myFirm->count() > 0) {
        index = 0;
    }
    myFirm->setCurrentIndex(index);
    myFirmChange();
}

void TfrmOrderDetail::SelectMyFirm(int index)
{
    myFirm->setCurrentIndex(index);
    myFirmChange();
}

void TfrmOrderDetail::myFirmChange()
{
    // ComboBox2 moves first, so StoreMyFirm reads the code at the chosen index.
    ComboBox2->setCurrentIndex(myFirm->currentIndex());
    if (myFirm->currentIndex() < 0 || FIsNew) {
        return;   // nothing chosen, or kept on screen until the order is stored
    }
    StoreMyFirm();
}

void TfrmOrderDetail::StoreMyFirm()
{
    if (ComboBox2->currentIndex() < 0) {
        return;
    }
    IBQuery.setSql("update orders set code_myfirm=:pcode where code_order=:pcode_order");
    // The firm's code is parsed back from its text in ComboBox2.
    IBQuery.param("pcode").setInt(rusfmt::intFromText(qtext::toCp1251(ComboBox2->currentText())));
    IBQuery.param("pcode_order").setInt(FCodeOrder);
    IBQuery.exec();
}

// The clients register opens as a picker; its choice arrives later as WM_CHILD_DONE through
// windowMessage.
void TfrmOrderDetail::btnBrowseClick()
{
    FClientsForm = TfrmClients::CreatePicker(this);
}

void TfrmOrderDetail::windowMessage(const TWindowMessage& message)
{
    // Messages are told apart by sender type as well as number, so WM_CHILD_DONE from anything but
    // a clients picker, or a product pick from anything but the products register, is ignored;
    // WM_POSITION_SAVED is taken from any sender.
    const auto* picker = qobject_cast<const TfrmClients*>(message.Sender.data());
    if (message.Msg == WM_CHILD_DONE && picker != nullptr) {
        WMClientChosen(*picker);
    } else if (message.Msg == WM_PRODUCT_PICKED && qobject_cast<const TfrmProductions*>(message.Sender.data())) {
        // WParam carries the picked product's code.
        WMProductChosen(message.WParam);
    } else if (message.Msg == WM_POSITION_SAVED) {
        WMPositionSaved();
    }
}

void TfrmOrderDetail::WMClientChosen(const TfrmClients& picker)
{
    const db::Value& chosen = picker.Field("code_client");
    if (chosen.isNull() || chosen.asInt64() == 0) {
        return;   // a pick from an empty list
    }
    const int32_t code = chosen.asInt();
    IBQuery.setSql("select name_client, Addr from clients where code_client=:pCode_client");
    IBQuery.param("pCode_client").setInt(code);
    IBQuery.open();
    if (IBQuery.isEmpty()) {
        return;   // deleted meanwhile
    }
    // The hidden code and the shown name are set only once the client row is found.
    edCodeClient->setText(qtext::fromCp1251(rusfmt::formatInt(code)));
    edClient->setText(shown(IBQuery.field("name_client")));
    edAddrDest->setText(shown(IBQuery.field("Addr")));
    IBQuery.close();
}

void TfrmOrderDetail::btnReCalcClick()
{
    // A second click while the sum is already editable does nothing, so what was typed stays.
    if (!edSumma_opl->isEnabled()) {
        edSumma_opl->setEnabled(true);
        edSumma_opl->setFocus();
        edSumma_opl->selectAll();   // a typed sum replaces the one shown
    }
}

bool TfrmOrderDetail::eventFilter(QObject* watched, QEvent* event)
{
    // edMontKeyPress: of the typed characters only digits and the comma pass
    if (watched == edMont && event->type() == QEvent::KeyPress) {
        // Single printable characters other than digits and the comma are swallowed. Control
        // characters (below 0x20), keys with empty text such as arrows and Delete, and
        // multi-character input pass. E.g. '5' and ',' reach the edit; '.' and 'a' do not.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0] >= QChar(0x20) && text[0] != QChar(',')
            && !(text[0] >= QChar('0') && text[0] <= QChar('9'))) {
            return true;
        }
    }
    return TMdiChild::eventFilter(watched, event);
}

// A nonzero contract number is replaced only after confirmation; an empty or zero one is replaced
// at once. The settings hold the next number to hand out, 1 when absent: with 7 stored, edNumDoc
// gets 7 and 8 is written back.
void TfrmOrderDetail::Button8Click()
{
    if (StrToIntTrim(textOf(edNumDoc)) != 0
        && msgbox::windowBox(this, ru("Сформировать автоматически номер договора?"), ru("Внимание"),
                             MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
        return;
    }
    const int32_t next = frmMain->Ini->ReadInteger(ini::coefficients::section, ini::coefficients::contractNumber, 1);
    edNumDoc->setText(qtext::fromCp1251(rusfmt::formatInt(next)));
    frmMain->Ini->WriteInteger(ini::coefficients::section, ini::coefficients::contractNumber, next + 1);
}

void TfrmOrderDetail::Button2Click()
{
    // Checked before the confirmation: without a customer the order cannot be saved at all.
    if (edCodeClient->text().isEmpty()) {
        msgbox::windowBox(this, ru("Не выбран клиент"), ru("Ошибка"), MB_OK | MB_ICONHAND);
        return;
    }
    if (msgbox::windowBox(this, ru("Сохранить заказ?"), ru("Внимание"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // every conversion before the first statement: a failed one writes nothing
    const TDateRec dateOrder = dateRecOf(dtpDateOrder->date());
    const TDateRec dateComplite = dateRecOf(dtpDateComplite->date());
    const int32_t codeClient = rusfmt::intFromText(textOf(edCodeClient));
    const int64_t summaOpl = amountCents(edSumma_opl);
    const int64_t summaOrder = amountCents(edSumma_order);
    const std::string prim = textOf(edPrim);
    const std::string addrDest = textOf(edAddrDest);
    const int status = ComboBox1->currentIndex();
    // Installation and credit in hundredths, 0 when the text is no number.
    const int64_t mont = centsOr(edMont, 0);
    const int montCounted = isMont->isChecked() ? 1 : 0;
    const int64_t credit = centsOr(edCredit, 0);
    const int creditCounted = isCredit->isChecked() ? 1 : 0;
    // A contract number that does not parse is stored as 0.
    const int32_t numDoc = rusfmt::parseInt(textOf(edNumDoc)).value_or(0);
    // The coefficients fall back to 100 hundredths, that is 1, the value LoadOrder shows for a
    // NULL K1 or K2.
    const int64_t k1 = centsOr(edK1, 100);
    const int64_t k2 = centsOr(edK2, 100);

    if (FIsNew) {
        // RETURNING hands back the code the database assigned. The insert leaves out code_myfirm,
        // which StoreMyFirm writes once the code is known.
        IBQuery.setSql({"insert into orders (date_order, date_complite, code_client, summa_opl, summa_order, prim, "
                        "AddrDest, Status_order, mont, isMont, Credit, isCredit, NumDoc, K1, K2)",
                        "values (:pdate_order, :pdate_complite, :pcode_client, :psumma_opl, :psumma_order, :pprim, "
                        ":pAddrDest, :pStatus_order, :pmont, :pisMont, :pCredit, :pisCredit, :pNumDoc, :pK1, :pK2)",
                        "returning code_order"});
    } else {
        IBQuery.setSql({"update orders set date_order=:pdate_order, date_complite=:pdate_complite, K1=:pK1, K2=:pK2,",
                        "code_client=:pCode_client, summa_opl=:pSumma_opl, summa_order=:pSumma_order, prim=:pPrim, "
                        "NumDoc=:pNumDoc,",
                        "AddrDest=:pAddrDest, Status_order=:pStatus_order, mont=:pmont, isMont=:pisMont, "
                        "Credit=:pCredit, isCredit=:pisCredit",
                        "where code_order=:pCode_order"});
        IBQuery.param("pCode_order").setInt(FCodeOrder);
    }
    IBQuery.param("pdate_order").setDate(dateOrder);
    IBQuery.param("pdate_complite").setDate(dateComplite);
    IBQuery.param("pcode_client").setInt(codeClient);
    IBQuery.param("psumma_opl").setCents(summaOpl);
    IBQuery.param("psumma_order").setCents(summaOrder);
    IBQuery.param("pprim").setText(prim);
    IBQuery.param("pAddrDest").setText(addrDest);
    IBQuery.param("pStatus_order").setInt(status);
    IBQuery.param("pmont").setCents(mont);
    IBQuery.param("pisMont").setInt(montCounted);
    IBQuery.param("pCredit").setCents(credit);
    IBQuery.param("pisCredit").setInt(creditCounted);
    IBQuery.param("pNumDoc").setInt(numDoc);
    IBQuery.param("pK1").setCents(k1);
    IBQuery.param("pK2").setCents(k2);
    IBQuery.exec();

    if (FIsNew) {
        // the code the database gave the order, which another editor's
        // earlier save may have made differ from the one foretold
        const int32_t code = IBQuery.field("code_order").asInt();
        IBQuery.close();
        // Clearing FIsNew lets later firm choices be stored at once and enables re-pricing;
        // SetCode runs before StoreMyFirm so the firm update addresses the new row's code.
        FIsNew = false;
        Button1->setEnabled(true);
        SetCode(code);
        // The saved order becomes the register's remembered order.
        frmMain->Ini->WriteInteger(ini::ordersRegister::section, ini::ordersRegister::orderCode, code);
        StoreMyFirm();
    } else if (IBQuery.rowsAffected() == 0) {
        reportRowGone(this);   // another register deleted the order meanwhile
        return;
    }
    // Rereads the header so the area, totals and firm show what is stored.
    TabSheet1Show();
    // With MB_DEFBUTTON2, "No" is the default, so Enter keeps the window open.
    if (msgbox::windowBox(this, ru("Закрыть окно заказа?"), ru("Внимание"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES) {
        close();
    }
}

// Clears the customer, note, address and area and starts the sums and contract number at 0, both
// dates at today and the first status. Installation, credit and both coefficients come from the
// coefficients settings, with 0 and 1.0 when absent; installation is counted, credit is not.
void TfrmOrderDetail::SetNewOrderDefaults()
{
    for (QLineEdit* edit : {edClient, edCodeClient, edPrim, edAddrDest, edPlos}) {
        edit->clear();
    }
    edSumma_opl->setText(QStringLiteral("0"));
    edSumma_order->setText(QStringLiteral("0"));
    dtpDateOrder->setDate(Today());
    dtpDateComplite->setDate(Today());
    ComboBox1->setCurrentIndex(0);
    const TIniFile& settings = *frmMain->Ini;
    namespace key = ini::coefficients;
    // Reads a number from the coefficients section and formats it for the edit.
    const auto number = [&](const std::string& name, double otherwise) {
        return qtext::fromCp1251(rusfmt::formatFloat(settings.ReadFloat(key::section, name, otherwise)));
    };
    edMont->setText(number(key::installation, 0));
    edCredit->setText(number(key::credit, 0));
    edNumDoc->setText(QStringLiteral("0"));
    edK1->setText(number(key::rate, 1.0));
    edK2->setText(number(key::profitability, 1.0));
    isMont->setChecked(true);
    isCredit->setChecked(false);
}

// Joins the order to its client so the customer's name comes with the header; an order whose
// client row is missing reads as not found and throws, like one that does not exist.
void TfrmOrderDetail::LoadOrder()
{
    IBQuery.setSql({"select o.K1, o.K2, o.NumDoc, o.Credit, o.isCredit, o.isMont, o.code_order, o.date_order, "
                    "o.date_complite, c.code_client, c.name_client, c.phones, o.summa_opl, o.summa_order, o.prim, "
                    "o.addrdest, o.status_order",
                    "from orders o, clients c",
                    "where o.code_client=c.code_client and o.code_order=:pCode_order"});
    IBQuery.param("pCode_order").setInt(FCodeOrder);
    IBQuery.open();
    if (IBQuery.isEmpty()) {
        throw std::runtime_error(ru("Заказ ") + OrderNumberText(FCodeOrder) + ru(" не найден"));
    }
    const auto field = [this](const char* name) -> const db::Value& { return IBQuery.field(name); };
    // A NULL column shows the default given. E.g. a NULL K1 shows "1" and a NULL summa_order shows
    // "0"; columns read only through shown show whatever defaultText gives for them.
    const auto textOr = [&](const char* name, const char* otherwise) {
        return field(name).isNull() ? QString::fromUtf8(otherwise) : shown(field(name));
    };
    // a date the order lacks leaves the picker on today
    if (!field("date_order").isNull()) {
        dtpDateOrder->setDate(qdateOf(field("date_order").asDate()));
    }
    if (!field("date_complite").isNull()) {
        dtpDateComplite->setDate(qdateOf(field("date_complite").asDate()));
    }
    edCodeClient->setText(shown(field("code_client")));
    edClient->setText(shown(field("name_client")));
    edSumma_opl->setText(shown(field("summa_opl")));
    edSumma_order->setText(textOr("summa_order", "0"));
    edPrim->setText(shown(field("prim")));
    edAddrDest->setText(shown(field("addrdest")));
    // The stored status is the combo index that Button2Click wrote.
    ComboBox1->setCurrentIndex(field("status_order").asInt());
    // The flags count as checked only when stored as 1.
    isMont->setChecked(field("isMont").asInt() == 1);
    edCredit->setText(textOr("Credit", "0"));
    edNumDoc->setText(textOr("NumDoc", "0"));
    isCredit->setChecked(field("isCredit").asInt() == 1);
    edK1->setText(textOr("K1", "1"));
    edK2->setText(textOr("K2", "1"));
    IBQuery.close();
}

// This and the accessors below read the controls as shown, so the documents see edits that are not
// saved yet.
std::string TfrmOrderDetail::CodeText() const
{
    return textOf(edCode);
}

TDateRec TfrmOrderDetail::DateOrder() const
{
    return dateRecOf(dtpDateOrder->date());
}

std::string TfrmOrderDetail::ClientName() const
{
    return textOf(edClient);
}

std::string TfrmOrderDetail::AddrDest() const
{
    return textOf(edAddrDest);
}

std::string TfrmOrderDetail::NumDocText() const
{
    return textOf(edNumDoc);
}

bool TfrmOrderDetail::MontCounted() const
{
    return isMont->isChecked();
}

bool TfrmOrderDetail::CreditCounted() const
{
    return isCredit->isChecked();
}
