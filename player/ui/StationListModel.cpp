#include "StationListModel.h"

#include "FinderWindowTexts.h"

#include <array>

namespace quarvel {

namespace {
constexpr std::array<int, StationListModel::kColumnCount> kWidths{30, 78, 40, 80, 80, 74, 74, 62};
} // namespace

void StationListModel::SetRows(QList<FinderRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StationListModel::SetOnPlaylist(int row, bool onPlaylist) {
    if (row < 0 || row >= m_rows.size()) {
        return;
    }
    m_rows[row].onPlaylist = onPlaylist;
    const QModelIndex cell = index(row, kOnPlaylist);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

int StationListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int StationListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StationListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const FinderRow &row = m_rows.at(index.row());
    if (role == kRadioIdRole) {
        return row.radioId;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    switch (index.column()) {
    case kId:
        return QString::number(index.row() + 1); // the row number; the RadioID is item data
    case kName:
        return row.name;
    case kFrequency:
        return row.frequency;
    case kGenre:
        return row.genre;
    case kCountry:
        return row.country;
    case kState:
        return row.state;
    case kCity:
        return row.city;
    case kOnPlaylist:
        return row.onPlaylist ? text::kYes : QString();
    default:
        return {};
    }
}

QVariant StationListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const std::array<const QString *, kColumnCount> kHeaders{
        &text::kFinderColumnId,    &text::kFinderColumnName,      &text::kFinderColumnFreq,
        &text::kFinderColumnGenre, &text::kFinderColumnCountry,   &text::kFinderColumnState,
        &text::kFinderColumnCity,  &text::kFinderColumnOnPlaylist};
    return section >= 0 && section < kColumnCount ? QVariant(*kHeaders.at(static_cast<std::size_t>(section)))
                                                  : QVariant();
}

int StationListModel::ColumnWidth(int column) {
    return column >= 0 && column < kColumnCount ? kWidths.at(static_cast<std::size_t>(column)) : 0;
}

} // namespace quarvel
