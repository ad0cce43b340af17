#pragma once
// The choice dialog "Выбор материалов" (`TChoiceForm`): every choice group of
// a calculation as a group box with a fixed-list drop-down of its options,
// one under the other, with a scroll bar when they do not fit. Shown only by
// ShowChoiceForm, which makes it, shows it modally and frees it.
//
// ShowChoiceForm(List, Choices):
// - preselects in each group the option that the first item of the
//   selection text Choices naming the group's ID (letter case aside) gives,
//   found as TSelection::IndexOfValue finds it: the first option when the
//   text names none or an option the group lacks;
// - on OK writes the new selection text into Choices: every group of List in
//   list order, "ID=" and the chosen option's value in double quotes, joined
//   by commas (a group without options gives an empty value); items of the
//   old text that name no group are dropped. Result true.
// - on Cancel or closing: false, Choices unchanged.
// The groups' chosen values are never changed; each group's Control points
// at its drop-down while the dialog exists.

#include "calc/product/selection.h"

#include <QDialog>

#include <string>

class QPushButton;
class QScrollArea;
class QScrollBar;

class TChoiceForm : public QDialog {
    Q_OBJECT
public:
    explicit TChoiceForm(QWidget* parent);

    QScrollArea* Panel1;     // clips Panel2; its vertical bar is ScrollBar1
    QWidget* Panel2;         // carries the group boxes
    QScrollBar* ScrollBar1;
    QPushButton* Button1;    // "OK"
    QPushButton* Button2;    // "Отмена"
};

bool ShowChoiceForm(TSelectionList& List, std::string& Choices);
