#include "forms/grid_model.h"

#include "forms/field_text.h"
#include "shell/text_boundary.h"

TGridModel::TGridModel(std::vector<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
    for (const TGridColumn& column : columns_) {
        if (column.Shown) {
            shown_.push_back(&column);
        }
    }
}

void TGridModel::setRows(const db::RowSet* rows)
{
    beginResetModel();
    rows_ = rows;
    fieldColumn_.clear();
    if (rows_ != nullptr) {
        for (const TGridColumn* column : shown_) {
            fieldColumn_.push_back(rows_->columnIndex(column->Field));
        }
    }
    endResetModel();
}

int TGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || rows_ == nullptr) {
        return 0;
    }
    return static_cast<int>(rows_->rowCount());
}

int TGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant TGridModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::TextAlignmentRole) || !checkIndex(index, CheckIndexOption::IndexIsValid)
        || rows_ == nullptr) {
        return {};
    }
    const int field = fieldColumn_.at(static_cast<std::size_t>(index.column()));
    if (field < 0) {
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    const db::Value& value = rows_->at(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(field));
    if (role == Qt::TextAlignmentRole) {
        const db::Value::Kind kind = value.kind();
        const bool number = kind == db::Value::Kind::Integer || kind == db::Value::Kind::Decimal
                            || kind == db::Value::Kind::Double;
        return number ? QVariant(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    return qtext::fromCp1251(db::defaultText(value));
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        return QString();   // the row header only marks the current row
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(shown_.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromUtf8(shown_[static_cast<std::size_t>(section)]->Title);
}
