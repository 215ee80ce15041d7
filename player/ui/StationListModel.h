#pragma once

// The finder's station list as a table model: one FinderRow per row, eight columns, or while the
// finder is online one DirectoryRow per row, seven columns. A list of thousands of stations is one
// model reset, and the view asks only for the rows it paints.

#include "player/app/FinderView.h"

#include <QAbstractTableModel>
#include <QList>

namespace quarvel {

class StationListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kId, kName, kFrequency, kGenre, kCountry, kState, kCity, kOnPlaylist, kColumnCount };
    enum DirectoryColumn {
        kDirectoryId,
        kDirectoryName,
        kDirectoryCountry,
        kDirectoryCodec,
        kDirectoryBitrate,
        kDirectoryCheck,
        kDirectoryOnPlaylist,
        kDirectoryColumnCount
    };
    // The row's RadioID, as item data.
    static constexpr int kRadioIdRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<FinderRow> rows);
    // With `append`, after the directory rows already there (the list keeps its place).
    void SetDirectoryRows(const QList<DirectoryRow> &rows, bool append);
    void SetOnPlaylist(int row, bool onPlaylist);
    const QList<FinderRow> &Rows() const { return m_rows; }
    const QList<DirectoryRow> &DirectoryRows() const { return m_directoryRows; }
    bool ShowsDirectory() const { return m_directory; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column widths in pixels, in column order.
    static int ColumnWidth(int column);
    static int DirectoryColumnWidth(int column);

private:
    QVariant DirectoryData(const DirectoryRow &row, int column, int number) const;

    QList<FinderRow> m_rows;
    QList<DirectoryRow> m_directoryRows;
    bool m_directory = false;
};

} // namespace quarvel
