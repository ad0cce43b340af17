#pragma once
// The sizes editor of the position dialog (`VLEditor`): one row per size of
// the position, titled "Размеры" and "Значения"; the size's name is fixed and
// its value is edited in place (at most the 50 characters of
// sizes.value_size). Rows are neither added nor deleted by hand.
//
// - Of the typed characters only digits reach a value; Backspace and the
//   editing keys work as usual; Up and Down move between the rows. Enter
//   runs onEnter on the current row.
// - onExit runs when the focus leaves the editor for another control of
//   `scope` (the dialog), and only then: not when a message box, another
//   window, nothing or `scope` itself (its title bar, its close button)
//   takes it, so that closing the dialog is never held up by it. A companion
//   (the editor's own command) counts as part of the editor.
// - The current row is the row whose value has the focus, or the row set by
//   SetCurrentRow (which leaves the focus where it is).

#include <QTableWidget>

#include <functional>
#include <vector>

class QLineEdit;

class TSizesEditor : public QTableWidget {
public:
    TSizesEditor(QWidget* scope, QWidget* parent);

    void Clear();
    void AddRow(const QString& key, const QString& value);
    int RowCount() const { return rowCount(); }
    QString Key(int row) const;
    QString Value(int row) const;
    void SetValue(int row, const QString& value);
    QLineEdit* ValueEdit(int row) const;

    int CurrentRow() const { return current_; }
    // Marks `row` as the current one; the focus stays where it is.
    void SetCurrentRow(int row);
    // The focus into the value of `row`.
    void FocusRow(int row);
    // `widget` counts as part of the editor for onExit.
    void AddCompanion(QWidget* widget) { companions_.push_back(widget); }

    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inside(const QWidget* widget) const;
    int rowOf(const QObject* edit) const;

    QWidget* scope_;
    std::vector<QWidget*> companions_;
    int current_ = -1;
};
