/*
 * Holds a snapshot of the playlist as rows, built by Reload from StationDatabase, and serves them
 * to views through Qt's table-model interface. Reload and Clear replace all rows inside a model
 * reset, so views drop every index they held. The row accessors are bounds-checked lookups that
 * return 0, -1 or an empty string out of range.
 */
#include "PlaylistModel.h"

#include "AppTexts.h"

namespace quarvel {

PlaylistModel::PlaylistModel(QObject *parent)
    : QAbstractTableModel(parent) {}

void PlaylistModel::Reload(StationDatabase &database) {
    QList<Row> rows;
    PlaylistEntries entries;
    // On a load failure rows stays empty and the reset still runs, so the model is emptied rather
    // than left showing old rows.
    if (database.LoadPlaylist(entries) == kDbSuccess) {
        rows.reserve(entries.size());
        for (const CPlaylistSet &entry : entries) {
            CRadioSet station;
            database.GetStation(entry.RadioID, station);
            rows.append({entry.RadioID, station.StationName, station.Frequency, station.GenreOne});
        }
    }
    // The rows are built before beginResetModel, so views see the old model unchanged until the
    // swap.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PlaylistModel::Clear() {
    // An already empty model skips the reset, so attached views are not reset for nothing.
    if (m_rows.isEmpty()) {
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

qint32 PlaylistModel::RadioIdAtRow(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).radioId : 0;
}

int PlaylistModel::RowOfRadioId(qint32 radioId) const {
    // Linear scan that returns the first match: a station listed twice gives its earlier row.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).radioId == radioId) {
            return row;
        }
    }
    return -1;
}

QString PlaylistModel::NameAtRow(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).name : QString();
}

int PlaylistModel::rowCount(const QModelIndex &parent) const {
    // A flat table: any valid parent has no rows and no columns.
    return parent.isValid() ? 0 : RowCount();
}

int PlaylistModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row &row = m_rows.at(index.row());
    // The RadioID role answers on every column, before the role filter below.
    if (role == kRadioIdRole) {
        return row.radioId;
    }
    // Accessible text mirrors display text, so screen readers hear the same cells.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    switch (index.column()) {
    case kNumberColumn:
        // The number is the 1-based position, computed from the row rather than stored.
        return QString::number(index.row() + 1);
    case kNameColumn:
        return row.name;
    case kFrequencyColumn:
        return row.frequency;
    case kGenreColumn:
        return row.genre;
    default:
        return {};
    }
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case kNumberColumn:
        return text::kColumnId.Translated();
    case kNameColumn:
        return text::kColumnName.Translated();
    case kFrequencyColumn:
        return text::kColumnFreq.Translated();
    case kGenreColumn:
        return text::kColumnGenre.Translated();
    default:
        return {};
    }
}

} // namespace quarvel
