#pragma once

// The playlist as the windows show it: one row per position, in order, with the number, name,
// frequency and first genre of its station, and the station's RadioID as the row's item data.
// The command centre owns it and fills it from the database; the playlist window only shows it,
// so the playlist is known while that window is hidden or not yet built.

#include "stationdb/StationDatabase.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace quarvel {

class PlaylistModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kNumberColumn, kNameColumn, kFrequencyColumn, kGenreColumn, kColumnCount };
    // The RadioID of a row, on every column of it.
    static constexpr int kRadioIdRole = Qt::UserRole;

    explicit PlaylistModel(QObject *parent = nullptr);

    // Reads the playlist and its stations again; an unreadable playlist leaves the model empty.
    void Reload(StationDatabase &database);
    // Empties the model, for a database that is closed.
    void Clear();

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The RadioID of a 0-based row, 0 when there is no such row.
    qint32 RadioIdAtRow(int row) const;
    // The 0-based row holding a station, -1 when the playlist does not hold it.
    int RowOfRadioId(qint32 radioId) const;
    // The station name shown in a 0-based row, empty when there is no such row.
    QString NameAtRow(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        qint32 radioId = 0;
        QString name;
        QString frequency;
        QString genre;
    };
    QList<Row> m_rows;
};

} // namespace quarvel
