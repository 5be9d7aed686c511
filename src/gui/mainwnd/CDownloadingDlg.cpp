#include "gui/mainwnd/CDownloadingDlg.h"

#include <QHBoxLayout>
#include <QLabel>

#include "gui/platform/FontUnits.h"

namespace kgl {

CDownloadingDlg::CDownloadingDlg(QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("downloadingDialog"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Trwa pobieranie danych..."));
    text->setObjectName(QStringLiteral("labelDownloading"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    // 130 x 18 dialog units.
    const FontUnits units(*this);
    setFixedSize(QSize(units.X(130), units.Y(18)).expandedTo(sizeHint()));
}

void CDownloadingDlg::ShowCentred(const QRect& workArea) {
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(workArea.center());
    move(frame.topLeft());
    show();
    raise();
    repaint();
}

}  // namespace kgl
