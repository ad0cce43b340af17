#pragma once
// The orders register "Заказы": the orders with their clients, coloured by
// status and due date, filtered by the orders filter (the caption says when a
// filter is on), sorted by a clicked column title, and the commands new,
// edit, delete and filter. New and edit open order editors; an editor
// closing refreshes the register, and every refresh selects the order last
// opened or created from any register ([Окно заказов] "Номер заказа") again.
//
// The five document buttons are on the toolbar with their hints and
// pictures; they stay disabled until the document commands connect them. The
// document commands read the current row (Field) and use IsOrderEmpty.
//
// The list is fetched as the grid shows it: without a sort line and with the
// remembered order near the top, the first screen costs the same for ten
// orders and for a million.

#include "forms/register_form.h"
#include "shell/error_handler.h"

#include <QAction>

#include <cstdint>
#include <functional>
#include <string>

class TfrmOrders : public TRegisterForm {
    Q_OBJECT
public:
    TfrmOrders();

    // Rebuilds and reopens the list, then selects the remembered order (the
    // first row when it is not in the list).
    void RefreshOrders();

    // Reads the filter settings, sets the caption ("Заказы (фильтр)" when a
    // switch is on, else "Заказы") and returns the SQL condition.
    std::string GetFilterCondition();

    // True when the order has no positions. Runs on IBQuery1, which reads
    // one position at most: an order of hundreds costs what one costs.
    bool IsOrderEmpty(int32_t OrderCode);

    // The document commands connect the document buttons of every register
    // made from then on (the program sets this once at start).
    static void SetDocumentCommands(std::function<void(TfrmOrders&)> connect);

    // The filter command: shows the filter dialog; OK stores it and refreshes.
    void FilterClick() { guarded([this] { ToolButton5Click(); }); }

    // The document buttons, for the document commands to connect.
    QAction* ToolButton6;    // "Сформировать договор"
    QAction* ToolButton7;    // "Коммерческое предложение"
    QAction* ToolButton11;   // "Счет"
    QAction* ToolButton10;   // "Калькуляция"
    QAction* ToolButton9;    // "Тех карта"
    QAction* ToolButton5;    // "Фильтр"

protected:
    void Refresh() override { RefreshOrders(); }
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Pick() override {}   // the orders register is never a picker
    void DBGridDblClick() override { EditRecord(); }
    void windowMessage(const TWindowMessage& message) override;

private:
    void ToolButton5Click();
    // WM_CHILD_DONE from an order editor that closed.
    void WMRefreshOrders() { RefreshOrders(); }
    QColor RowColour(std::size_t row) const;

    int statusColumn_ = -1;        // list columns the row colour reads
    int completionColumn_ = -1;
};
