#pragma once
// The settings window: edits the coefficients, the defaults of new orders,
// the next contract number and the program title, and writes them only on
// "Применить".

#include "shell/mdi_child.h"
#include "db/query.h"

#include <QLineEdit>
#include <QPushButton>

class TfrmSettings : public TMdiChild {
    Q_OBJECT
public:
    TfrmSettings();

    QLineEdit* LabeledEdit1;   // "Курс"
    QLineEdit* LabeledEdit2;   // "Рентабельность"
    QLineEdit* Edit1;          // "Стоимость монтажа за 1 кв. м."
    QLineEdit* Edit2;          // "Процентная ставка кредита"
    QLineEdit* Edit3;          // "Следующий номер договора"
    QLineEdit* edCap;          // "Заголовок программы"
    QPushButton* Button1;      // "Применить"
    QPushButton* Button5;      // "Закрыть"
    // The profiles, read each time the window is shown and never displayed.
    db::Query IBQuery;

protected:
    void FormShow() override;
    // Esc presses "Закрыть".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();
    void RefreshProf();
};
