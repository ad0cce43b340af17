#pragma once
// The value prompt (`TfrmGetValue`): asks for one number. Made at its first
// use and kept for the run (global frmGetValue, shell/run_dialog.h), reused
// for every question: the caller sets the caption and the label, shows it
// modally and, on OK, reads the text, which it converts itself. The text
// stays from one question to the next.
//
// Of the typed characters only digits and the comma reach the text
// (Backspace and the editing keys work as usual); Enter presses "Ок".
// Showing the dialog puts the focus into the text.

#include "shell/run_dialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmGetValue : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGetValue(QWidget* parent);

    // Sets the label above the text.
    void SetLabel(const QString& label);

    QLabel* Label1;           // the label of LabeledEdit1
    QLineEdit* LabeledEdit1;
    QPushButton* Button1;     // "Ок"
    QPushButton* Button2;     // "Отмена" (Esc)

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TRunDialog<TfrmGetValue> frmGetValue;
