#pragma once
// The model of a register grid: a fixed list of columns over the rows of a
// list query. Only the shown columns appear; each has its title and a width
// in characters. Values are shown in their default text (forms/field_text.h),
// numbers (prices, amounts, counts) right-aligned.

#include "db/row_set.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

struct TGridColumn {
    std::string Field;   // the query's field (letter case free)
    const char* Title;   // UTF-8
    int Width;           // characters; 0 leaves the type's default
    bool Shown;
};

class TGridModel : public QAbstractTableModel {
public:
    TGridModel(std::vector<TGridColumn> columns, QObject* parent);

    // Shows `rows` (kept by reference: the query owns them) or, with nullptr,
    // nothing.
    void setRows(const db::RowSet* rows);

    // The shown column at `section`.
    const TGridColumn& shownColumn(int section) const { return *shown_.at(static_cast<std::size_t>(section)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TGridColumn> columns_;
    std::vector<const TGridColumn*> shown_;
    std::vector<int> fieldColumn_;   // row-set column of each shown column; -1 when missing
    const db::RowSet* rows_ = nullptr;
};
