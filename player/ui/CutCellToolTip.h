#pragma once

// A list cell too narrow for its text shows the whole text as its tool tip (the finder's and the
// playlist window's lists); a cell that shows everything has none, and a tool tip the model gives
// itself is left to the view.

#include <QObject>

class QAbstractItemView;
class QModelIndex;

namespace quarvel {

class CutCellToolTip final : public QObject {
    Q_OBJECT

public:
    // Watches the view's viewport; the watcher is the view's child.
    static void Install(QAbstractItemView *view);
    // True when the cell's text is wider than the cell shows.
    static bool IsCut(const QAbstractItemView &view, const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CutCellToolTip(QAbstractItemView *view);

    QAbstractItemView *m_view; // the parent
};

} // namespace quarvel
