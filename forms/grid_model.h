#pragma once
// The model of a register grid: a fixed list of columns over the rows of a
// list query. Only the shown columns appear; each has its title, a width in
// characters and its text: the value's default text (forms/field_text.h)
// unless the column gives its own. Number values shown as numbers (prices,
// amounts, counts) are right-aligned; a number shown as a word stays left.
//
// The list query is opened on demand (db::Query::Fetch::OnDemand): the model
// shows the rows fetched so far and, in Qt's canFetchMore/fetchMore shape,
// fetches the next batch when the view reaches the end of them. Rows land in
// the query first and are announced after. No count query, no thread: the
// list shares the program's one connection and transaction.

#include "db/query.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <string>
#include <vector>

struct TGridColumn {
    std::string Field;   // the query's field (letter case free)
    const char* Title;   // UTF-8
    int Width;           // characters; 0 leaves the type's default
    bool Shown;
    // The cell's text (CP1251) from the field's value; empty: the default text.
    std::function<std::string(const db::Value&)> Text = nullptr;
};

class TGridModel : public QAbstractTableModel {
public:
    // The rows a fetchMore brings.
    static constexpr std::size_t kBatch = db::Query::kBatch;

    TGridModel(std::vector<TGridColumn> columns, QObject* parent);

    // Shows the rows of `query` (kept by reference: the list query of the
    // register) or, with nullptr, nothing.
    void setQuery(db::Query* query);

    // The background of a row; an invalid colour leaves the grid's own.
    void setRowColour(std::function<QColor(std::size_t row)> colour);

    // Fetches until `row` is fetched or the list has no more, and announces
    // what came; true when the row is there.
    bool fetchTo(std::size_t row);
    // Announces the rows the query has fetched beyond those shown.
    void showFetched();

    // The shown column at `section`.
    const TGridColumn& shownColumn(int section) const { return *shown_.at(static_cast<std::size_t>(section)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::vector<TGridColumn> columns_;
    std::vector<const TGridColumn*> shown_;
    std::vector<int> fieldColumn_;   // row-set column of each shown column; -1 when missing
    db::Query* query_ = nullptr;
    int count_ = 0;                  // rows announced to the views
    bool announcing_ = false;        // inside beginInsertRows .. endInsertRows
    std::function<QColor(std::size_t)> rowColour_;
};
