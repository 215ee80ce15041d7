#pragma once

// The finder's station list as a table model: one FinderRow per row, eight columns. A list of
// thousands of stations is one model reset, and the view asks only for the rows it paints.

#include "player/app/FinderView.h"

#include <QAbstractTableModel>
#include <QList>

namespace quarvel {

class StationListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kId, kName, kFrequency, kGenre, kCountry, kState, kCity, kOnPlaylist, kColumnCount };
    // The row's RadioID, as item data.
    static constexpr int kRadioIdRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<FinderRow> rows);
    void SetOnPlaylist(int row, bool onPlaylist);
    const QList<FinderRow> &Rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column widths in pixels, in column order.
    static int ColumnWidth(int column);

private:
    QList<FinderRow> m_rows;
};

} // namespace quarvel
