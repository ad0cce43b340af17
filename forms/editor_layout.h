#pragma once
// Builds the editor dialogs top to bottom: each field under its label, check
// boxes on a line of their own, the OK and Cancel buttons at the bottom.

class QCheckBox;
class QDateEdit;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The row of a dialog's OK and Cancel buttons, right-aligned (captions in
// UTF-8); the caller connects them.
QHBoxLayout* okCancelRow(QWidget* parent, const char* ok, const char* cancel, QPushButton*& okButton,
                         QPushButton*& cancelButton);

// A date field with its calendar drop-down (forms/date_picker.h), showing
// dates in `displayFormat` (Qt's date format).
QDateEdit* datePicker(QWidget* parent, const char* displayFormat);

// A text the program puts into the edit while it has no focus is shown from
// its start, as the firm's long addresses and names are read (Qt shows the end).
void showTextStart(QLineEdit* edit);

class TEditorLayout {
public:
    explicit TEditorLayout(QDialog* dialog);

    // A labelled line edit (label in UTF-8) that stays on one line; maxLength
    // 0 leaves the length free. With `button`, a "..." button is placed right
    // of the field.
    QLineEdit* addLine(const char* label, int maxLength = 0, QPushButton** button = nullptr);
    QCheckBox* addCheck(const char* caption);
    // The OK button (the dialog's accept) and the Cancel button (reject, Escape).
    QPushButton* addOkCancel(const char* ok, const char* cancel, QPushButton*& cancelButton);

private:
    QDialog* dialog_;
    QVBoxLayout* layout_;
};
