#include "gui/mainwnd/CUsefulSplitterWnd.h"

namespace kgl {

namespace {

// A locked bar keeps its room but draws no grip that would invite a drag.
class SplitterBar : public QSplitterHandle {
public:
    SplitterBar(Qt::Orientation orientation, CUsefulSplitterWnd* splitter)
        : QSplitterHandle(orientation, splitter), splitter_(splitter) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!splitter_->barLocked())
            QSplitterHandle::paintEvent(event);
    }

private:
    const CUsefulSplitterWnd* splitter_;
};

}  // namespace

CUsefulSplitterWnd::CUsefulSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setObjectName(QStringLiteral("splitter"));
    setChildrenCollapsible(false);
}

QSplitterHandle* CUsefulSplitterWnd::createHandle() {
    return new SplitterBar(orientation(), this);
}

void CUsefulSplitterWnd::SetBarLocked(bool locked) {
    m_bBarLocked = locked;
    for (int i = 1; i < count(); ++i) {
        QSplitterHandle* bar = handle(i);
        // A disabled handle gets no mouse press or move, so nothing drags.
        bar->setEnabled(!locked);
        if (locked) {
            bar->setCursor(Qt::ArrowCursor);
        } else {
            bar->setCursor(orientation() == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
        }
        bar->update();
    }
}

}  // namespace kgl
