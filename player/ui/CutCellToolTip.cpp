/*
 * Watches a list view's viewport for tool-tip requests and answers them for the cell under the
 * pointer. A cell whose model gives its own tool tip is left to the view. A cell whose display
 * text is wider than its visual rectangle, less the margins, shows that text whole. Anywhere else
 * the tip is hidden. The watcher is created as the view's child, so it is deleted with the view.
 */
#include "CutCellToolTip.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace quarvel {

CutCellToolTip::CutCellToolTip(QAbstractItemView *view)
    : QObject(view)
    , m_view(view) {}

void CutCellToolTip::Install(QAbstractItemView *view) {
    if (view != nullptr) {
        view->viewport()->installEventFilter(new CutCellToolTip(view));
    }
}

bool CutCellToolTip::IsCut(const QAbstractItemView &view, const QModelIndex &index) {
    if (!index.isValid()) {
        return false;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        return false;
    }
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : view.font());
    // The item delegate keeps this margin on either side of the text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // Example: text 180 px wide with a 4 px margin needs 188 px, which is more than a 150 px cell,
    // so the cell counts as cut. A missing font role falls back to the view's font.
    return metrics.horizontalAdvance(text) + 2 * margin > view.visualRect(index).width();
}

bool CutCellToolTip::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport()) {
        return QObject::eventFilter(watched, event);
    }
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    if (index.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty()) {
        // Returning false passes the event on, so the view shows the model's tip itself.
        return false; // the model's own tip
    }
    if (IsCut(*m_view, index)) {
        QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), m_view->viewport(),
                           m_view->visualRect(index));
    } else {
        QToolTip::hideText();
    }
    // The event is consumed in both cases, so the view never shows a default tip over a cell that
    // is not cut or over empty space.
    return true;
}

} // namespace quarvel
