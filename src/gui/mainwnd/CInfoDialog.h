#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace kgl {

// The new-items notice: a small frameless box in the bottom-right corner of the work area, above
// every window, that never takes the focus, hides 15 s after its latest showing or move, and hides
// at once on a click anywhere on it.
class CInfoDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHideAfterMs = 15000;

    explicit CInfoDialog(QWidget* parent = nullptr, int hideAfterMs = kHideAfterMs);

    // Shows the two counts flush in the bottom-right corner of `workArea` (screen coordinates).
    void ShowNotice(int newMessages, int newAds, const QRect& workArea);

    int newMessages() const { return m_nNewMessages; }
    int newAds() const { return m_nNewAds; }
    const QTimer& hideTimer() const { return m_hideTimer; }

protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void HideNotice();

    QTimer m_hideTimer;
    int m_nNewMessages = 0;
    int m_nNewAds = 0;
    QLabel* m_labelNewMessages;
    QLabel* m_labelNewAds;
};

}  // namespace kgl
