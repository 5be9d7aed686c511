#pragma once

#include <QSplitter>

namespace kgl {

// A splitter whose bar can be locked: locked, it ignores the mouse, keeps the arrow cursor and
// draws no grip.
class CUsefulSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    explicit CUsefulSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetBarLocked(bool locked);
    bool barLocked() const { return m_bBarLocked; }

protected:
    QSplitterHandle* createHandle() override;

private:
    bool m_bBarLocked = false;
};

}  // namespace kgl
