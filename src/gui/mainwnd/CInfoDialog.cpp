/*
 * Builds and drives the new-items notice, a frameless always-on-top box that shows two counts and
 * hides itself. The constructor lays out a two-by-two grid of caption and count labels and arms a
 * single-shot hide timer. ShowNotice fills the counts, sizes the box to its text and moves it into
 * the work area's corner. The show and move handlers restart the countdown, and a left click hides
 * the box at once.
 */
#include "gui/mainwnd/CInfoDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "gui/platform/FontUnits.h"

namespace kgl {

namespace {

// Every label ignores the mouse, so a click anywhere on the notice lands on the frame's own
// mouseReleaseEvent, which hides it.
QLabel* AddLabel(QGridLayout* grid, const QString& text, int row, int column,
                 const QString& objectName = {}) {
    auto* label = new QLabel(text);
    // A click on a label must reach the notice itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    grid->addWidget(label, row, column);
    return label;
}

}  // namespace

CInfoDialog::CInfoDialog(QWidget* parent, int hideAfterMs)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("infoDialog"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    AddLabel(grid, QStringLiteral("Liczba nowych wiadomości:"), 0, 0);
    m_labelNewMessages = AddLabel(grid, QStringLiteral("0"), 0, 1, QStringLiteral("label1029"));
    AddLabel(grid, QStringLiteral("Liczba nowych ogłoszeń:"), 1, 0);
    m_labelNewAds = AddLabel(grid, QStringLiteral("0"), 1, 1, QStringLiteral("label1030"));
    grid->setHorizontalSpacing(12);
    // At least 130 x 26 dialog units, more when the font needs it.
    const FontUnits units(*this);
    setMinimumSize(units.X(130), units.Y(26));
    // The layout fixes the box at its size hint, which the minimum size above bounds from below.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    m_hideTimer.setObjectName(QStringLiteral("hideTimer"));
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(hideAfterMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &CInfoDialog::HideNotice);
}

void CInfoDialog::ShowNotice(int newMessages, int newAds, const QRect& workArea) {
    m_nNewMessages = newMessages;
    m_nNewAds = newAds;
    m_labelNewMessages->setText(QString::number(newMessages));
    m_labelNewAds->setText(QString::number(newAds));
    // The size must follow the new counts before the corner position is worked out from width()
    // and height().
    adjustSize();
    // With a work area of (0, 0, 1920, 1040) and a box of 200 x 50, the box goes to (1720, 990).
    move(workArea.x() + workArea.width() - width(), workArea.y() + workArea.height() - height());
    show();
    raise();
    // The 15 seconds count from the latest showing, also when nothing moved.
    m_hideTimer.start();
}

void CInfoDialog::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    // Moves made while hidden start no countdown; the countdown starts with the showing.
    if (isVisible())
        m_hideTimer.start();
}

void CInfoDialog::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    m_hideTimer.start();
}

void CInfoDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        HideNotice();
    QFrame::mouseReleaseEvent(event);
}

void CInfoDialog::HideNotice() {
    hide();
    // Stopping leaves no countdown running for a notice that is already gone.
    m_hideTimer.stop();
}

}  // namespace kgl
