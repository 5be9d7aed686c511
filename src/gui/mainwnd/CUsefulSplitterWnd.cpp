#include "mainwnd/CUsefulSplitterWnd.h"

namespace kgl {

CUsefulSplitterWnd::CUsefulSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setObjectName(QStringLiteral("splitter"));
    setChildrenCollapsible(false);
}

void CUsefulSplitterWnd::SetBarLocked(bool locked) {
    m_bBarLocked = locked;
    // A locked bar takes no room, so it draws no grip that invites a drag; -1 is the style's width.
    setHandleWidth(locked ? 0 : -1);
    for (int i = 1; i < count(); ++i) {
        QSplitterHandle* bar = handle(i);
        // A disabled handle gets no mouse press or move, so nothing drags.
        bar->setEnabled(!locked);
        if (locked) {
            bar->setCursor(Qt::ArrowCursor);
        } else {
            bar->setCursor(orientation() == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
        }
    }
}

}  // namespace kgl
