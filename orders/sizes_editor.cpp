/*
 * Implements the sizes table. Column 0 holds fixed name items and column 1 a QLineEdit per row,
 * whose key presses the editor filters. One application-wide focusChanged hook keeps current_ in
 * step with the focused value and decides when the focus has left for another control of the
 * scope, calling onExit through guarded. The key filter calls onEnter on Enter, and the owner
 * reads the row through CurrentRow.
 */
#include "orders/sizes_editor.h"

#include "shell/error_handler.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// The length of sizes.value_size.
constexpr int kValueLength = 50;

} // namespace

TSizesEditor::TSizesEditor(QWidget* scope, QWidget* parent) : QTableWidget(0, 2, parent), scope_(scope)
{
    setHorizontalHeaderLabels({QString::fromUtf8("Размеры"), QString::fromUtf8("Значения")});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);   // the values take the focus
    QPalette silver = palette();
    silver.setColor(QPalette::Base, QColor(192, 192, 192));
    setPalette(silver);
    // Connected with this as the context object, so Qt drops the connection when the editor is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only a value edit maps to a row; focusing a companion leaves the current row unchanged.
        if (now != nullptr && inside(now)) {
            const int row = rowOf(now);
            if (row >= 0) {
                SetCurrentRow(row);
            }
        }
        // a click on the window's title bar or its close button focuses the window itself:
        // that is no other control, and the walk's box would swallow the close
        if (old != nullptr && inside(old) && now != nullptr && !inside(now) && now != scope_
            && scope_->isAncestorOf(now) && onExit) {
            guarded([this] { onExit(); });
        }
    });
}

bool TSizesEditor::inside(const QWidget* widget) const
{
    // The table, any widget inside it (the value edits) and each registered companion count as
    // inside.
    if (widget == this || isAncestorOf(widget)) {
        return true;
    }
    return std::find(companions_.begin(), companions_.end(), widget) != companions_.end();
}

int TSizesEditor::rowOf(const QObject* edit) const
{
    // A linear search of column 1's cell widgets; anything that is not a value edit gives -1.
    for (int row = 0; row < rowCount(); ++row) {
        if (cellWidget(row, 1) == edit) {
            return row;
        }
    }
    return -1;
}

void TSizesEditor::Clear()
{
    // current_ is reset so that CurrentRow reports no row until one is set again.
    setRowCount(0);
    current_ = -1;
}

void TSizesEditor::AddRow(const QString& key, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    auto* name = new QTableWidgetItem(key);
    name->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, name);
    auto* edit = new QLineEdit(value, this);
    edit->setMaxLength(kValueLength);
    edit->setFrame(false);
    QPalette white = edit->palette();   // the values look editable on the silver grid
    white.setColor(QPalette::Base, Qt::white);
    edit->setPalette(white);
    // The filter routes the edit's key presses to eventFilter.
    edit->installEventFilter(this);
    setCellWidget(row, 1, edit);
    if (row > 0) {
        // Chains the tab order so that Tab walks the values from top to bottom.
        setTabOrder(ValueEdit(row - 1), edit);
    }
}

QString TSizesEditor::Key(int row) const
{
    return item(row, 0)->text();
}

QString TSizesEditor::Value(int row) const
{
    return ValueEdit(row)->text();
}

void TSizesEditor::SetValue(int row, const QString& value)
{
    ValueEdit(row)->setText(value);
}

QLineEdit* TSizesEditor::ValueEdit(int row) const
{
    // The cast holds because AddRow puts a QLineEdit in column 1 of every row.
    return static_cast<QLineEdit*>(cellWidget(row, 1));
}

void TSizesEditor::SetCurrentRow(int row)
{
    // marked by the selection: a current cell would take the focus into its value
    current_ = row;
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item(row, 0));
}

void TSizesEditor::FocusRow(int row)
{
    SetCurrentRow(row);
    ValueEdit(row)->setFocus(Qt::TabFocusReason);
    ValueEdit(row)->selectAll();
}

bool TSizesEditor::eventFilter(QObject* watched, QEvent* event)
{
    const int row = rowOf(watched);
    // Events on other objects, and anything but a key press, go to the base filter.
    if (row < 0 || event->type() != QEvent::KeyPress) {
        return QTableWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SetCurrentRow(row);
        if (onEnter) {
            guarded([this] { onEnter(); });
        }
        // Enter, Up and Down are all consumed, even when Up or Down is pressed at the first or
        // last row.
        return true;
    case Qt::Key_Up:
        if (row > 0) {
            FocusRow(row - 1);
        }
        return true;
    case Qt::Key_Down:
        if (row + 1 < rowCount()) {
            FocusRow(row + 1);
        }
        return true;
    default:
        break;
    }
    // VLEditorKeyPress: of the typed characters only the digits pass
    const QString text = key->text();
    // Only a single printable non-digit character is dropped; keys with no text or with a control
    // character pass on.
    if (text.size() == 1 && text[0].isPrint() && !(text[0] >= QChar('0') && text[0] <= QChar('9'))) {
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
