#pragma once
// A read-only grid of fixed columns over the rows of a query (TGridModel),
// for the lists inside editors and dialogs: rows are selected whole, each row
// takes one line, no column is narrower than its title. Its current row is
// the query's cursor.
//
// - Show(query) shows the rows the query has fetched (nullptr: none), makes
//   the first row current and runs onScroll, also for an empty list.
// - A move to another row moves the query's cursor and runs onScroll.
// - A click on a column title runs onTitleClick with that column, a double
//   click on a row onDoubleClick.
// The handlers run inside the program's error guard.

#include "forms/grid_model.h"

#include <QTableView>

#include <functional>
#include <vector>

class TQueryGrid : public QTableView {
public:
    TQueryGrid(std::vector<TGridColumn> columns, QWidget* parent);

    void Show(db::Query* query);
    // The shown column at `section`.
    const TGridColumn& ShownColumn(int section) const { return model_->shownColumn(section); }

    std::function<void()> onScroll;
    std::function<void(const TGridColumn&)> onTitleClick;
    std::function<void()> onDoubleClick;

private:
    TGridModel* model_;
    db::Query* query_ = nullptr;
};

// Sets a grid's columns to their widths in characters (the type's default
// for 0), none narrower than its title.
void SetColumnWidths(QTableView* grid, const TGridModel& model);
