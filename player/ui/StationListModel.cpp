/*
 * Serves the finder's station list to a view in one of two modes: the catalogue's FinderRows in
 * eight columns, or the online directory's DirectoryRows in seven. m_directory chooses which list,
 * column set, headers and texts every call uses. SetRows, and a SetDirectoryRows that does not
 * append, switch the mode with a full model reset and empty the other list. An appending
 * SetDirectoryRows in directory mode only inserts rows at the end. SetOnPlaylist changes one row's
 * flag in whichever list is shown and repaints only that cell.
 */
#include "StationListModel.h"

#include "FinderWindowTexts.h"

#include <array>

namespace quarvel {

namespace {
// Pixel widths in Column order, read only through ColumnWidth.
constexpr std::array<int, StationListModel::kColumnCount> kWidths{30, 78, 40, 80, 80, 74, 74, 62};
// As wide as the catalogue's columns together: the directory's names are long.
constexpr std::array<int, StationListModel::kDirectoryColumnCount> kDirectoryWidths{30, 150, 104, 46,
                                                                                    66, 66,  66};
} // namespace

void StationListModel::SetRows(QList<FinderRow> rows) {
    beginResetModel();
    m_directory = false;
    m_directoryRows.clear();
    m_rows = std::move(rows);
    endResetModel();
}

void StationListModel::SetDirectoryRows(const QList<DirectoryRow> &rows, bool append) {
    // Appending only extends a list already in directory mode; with append while the catalogue is
    // shown, the rows replace it through the reset below.
    if (append && m_directory) {
        // An empty batch returns before beginInsertRows, whose last row would otherwise be first -
        // 1.
        if (rows.isEmpty()) {
            return;
        }
        // New rows go at the end: with 50 rows shown and 25 arriving, rows 50 to 74 are inserted,
        // so the view keeps its place instead of resetting.
        const int first = static_cast<int>(m_directoryRows.size());
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        m_directoryRows.append(rows);
        endInsertRows();
        return;
    }
    beginResetModel();
    m_directory = true;
    m_rows.clear();
    m_directoryRows = rows;
    endResetModel();
}

void StationListModel::SetOnPlaylist(int row, bool onPlaylist) {
    // rowCount() is that of the list now shown, so a row number past its end is ignored.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    if (m_directory) {
        m_directoryRows[row].onPlaylist = onPlaylist;
    } else {
        m_rows[row].onPlaylist = onPlaylist;
    }
    // Only that row's On-playlist cell changes, and its column differs between the modes (7 in the
    // catalogue, 6 in the directory).
    const QModelIndex cell = index(row, m_directory ? int{kDirectoryOnPlaylist} : int{kOnPlaylist});
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

int StationListModel::rowCount(const QModelIndex &parent) const {
    // A flat table: no item has children.
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(m_directory ? m_directoryRows.size() : m_rows.size());
}

int StationListModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return m_directory ? int{kDirectoryColumnCount} : int{kColumnCount};
}

// number is the one-based row number shown in the Id column; a bitrate of zero or less shows as
// blank.
QVariant StationListModel::DirectoryData(const DirectoryRow &row, int column, int number) const {
    switch (column) {
    case kDirectoryId:
        return QString::number(number);
    case kDirectoryName:
        return row.name;
    case kDirectoryCountry:
        return row.country;
    case kDirectoryCodec:
        return row.codec;
    case kDirectoryBitrate:
        return row.bitrate > 0 ? text::kFinderBitrate.arg(row.bitrate) : QString();
    case kDirectoryCheck:
        return (row.checkFailed ? text::kFinderCheckFailed : text::kFinderCheckOk).Translated();
    case kDirectoryOnPlaylist:
        return row.onPlaylist ? text::kYes.Translated() : QString();
    default:
        return {};
    }
}

QVariant StationListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // Any other role, such as decoration or alignment, gets an empty value.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != kRadioIdRole) {
        return {};
    }
    if (m_directory) {
        // Directory rows carry no RadioID, so kRadioIdRole gives a null QVariant there.
        return role == kRadioIdRole
                   ? QVariant()
                   : DirectoryData(m_directoryRows.at(index.row()), index.column(), index.row() + 1);
    }
    const FinderRow &row = m_rows.at(index.row());
    if (role == kRadioIdRole) {
        return row.radioId;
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
    // Headers are read for the current mode, so after a reset that switches modes the view gets
    // the other set of texts.
    if (m_directory) {
        static const std::array<const text::UiText *, kDirectoryColumnCount> kDirectoryHeaders{
            &text::kFinderColumnId,        &text::kFinderColumnName,    &text::kFinderColumnCountry,
            &text::kFinderColumnCodec,     &text::kFinderColumnBitrate, &text::kFinderColumnCheck,
            &text::kFinderColumnOnPlaylist};
        return section >= 0 && section < kDirectoryColumnCount
                   ? QVariant(kDirectoryHeaders.at(static_cast<std::size_t>(section))->Translated())
                   : QVariant();
    }
    static const std::array<const text::UiText *, kColumnCount> kHeaders{
        &text::kFinderColumnId,    &text::kFinderColumnName,      &text::kFinderColumnFreq,
        &text::kFinderColumnGenre, &text::kFinderColumnCountry,   &text::kFinderColumnState,
        &text::kFinderColumnCity,  &text::kFinderColumnOnPlaylist};
    return section >= 0 && section < kColumnCount
               ? QVariant(kHeaders.at(static_cast<std::size_t>(section))->Translated())
               : QVariant();
}

// A column out of range gets 0 instead of reaching at().
int StationListModel::ColumnWidth(int column) {
    return column >= 0 && column < kColumnCount ? kWidths.at(static_cast<std::size_t>(column)) : 0;
}

int StationListModel::DirectoryColumnWidth(int column) {
    return column >= 0 && column < kDirectoryColumnCount
               ? kDirectoryWidths.at(static_cast<std::size_t>(column))
               : 0;
}

} // namespace quarvel
