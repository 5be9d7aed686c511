/*
 * Shows a download's progress in a small frameless panel that stays on top. A 250 ms timer reads
 * the shared TransferProgress and updates the text and the bar. Cancel sets the cancel flag in
 * that progress and freezes the display. The panel neither takes focus nor activates on showing,
 * so keyboard input stays with its owner window. ShowCentred places and shows it.
 */
#include "gui/mainwnd/CDownloadingDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/Transport.h"
#include "core/service/ProgressText.h"
#include "gui/platform/FontUnits.h"

namespace kgl {
namespace {

constexpr int kRefreshMs = 250;
// The bar counts in kilobytes, so that 512 MB still fits an int.
constexpr std::uint64_t kBarUnit = 1024;

}  // namespace

CDownloadingDlg::CDownloadingDlg(TransferProgress& progress, QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus),
      progress_(progress) {
    setObjectName(QStringLiteral("downloadingDialog"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto* text = new QLabel(QStringLiteral("Trwa pobieranie danych..."));
    text->setObjectName(QStringLiteral("labelDownloading"));
    text->setAlignment(Qt::AlignCenter);
    labelProgress_ = new QLabel;
    labelProgress_->setObjectName(QStringLiteral("labelProgress"));
    labelProgress_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("progressDownload"));
    bar_->setTextVisible(false);
    bar_->setAccessibleName(QStringLiteral("Postęp pobierania"));
    buttonCancel_ = new QPushButton(QStringLiteral("Anuluj"));
    buttonCancel_->setObjectName(QStringLiteral("buttonCancel"));
    connect(buttonCancel_, &QPushButton::clicked, this, &CDownloadingDlg::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buttonCancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(labelProgress_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);

    elapsed_.start();
    // Fills the text once before the first tick, so the panel never appears empty.
    ShowProgress();
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &CDownloadingDlg::ShowProgress);
    refresh_.start();

    const FontUnits units(*this);
    // At least 180 by 18 font units, or larger if the contents need it.
    setFixedSize(QSize(units.X(180), units.Y(18)).expandedTo(sizeHint()));
}

QString CDownloadingDlg::progressText() const {
    return labelProgress_->text();
}

void CDownloadingDlg::ShowProgress() {
    const std::uint64_t received = progress_.received;
    const std::uint64_t total = progress_.total;
    const qint64 ms = elapsed_.elapsed();
    // Bytes per second since the panel opened: 2,000,000 bytes after 500 ms give 4,000,000; the
    // rate is zero before a millisecond has passed.
    const std::uint64_t rate = ms > 0 ? received * 1000 / static_cast<std::uint64_t>(ms) : 0;
    labelProgress_->setText(QString::fromStdString(DownloadProgressText(received, total, rate)));
    // Shows a filled fraction only when the size is known and not exceeded. For example, a total
    // of 3,145,728 with 1,048,576 received gives the range 0 to 3072 and the value 1024.
    if (total > 0 && received <= total) {
        bar_->setRange(0, static_cast<int>(total / kBarUnit));
        bar_->setValue(static_cast<int>(received / kBarUnit));
    } else {
        bar_->setRange(0, 0);  // a busy bar while the size is unknown
    }
}

void CDownloadingDlg::Cancel() {
    // The button is disabled, and the timer is stopped so that ShowProgress does not overwrite the
    // cancelling text.
    progress_.cancel = true;
    buttonCancel_->setEnabled(false);
    labelProgress_->setText(QStringLiteral("Przerywanie pobierania..."));
    refresh_.stop();
}

void CDownloadingDlg::ShowCentred(const QRect& workArea) {
    // Centres the panel at its current size on the given work area before showing it on top.
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(workArea.center());
    move(frame.topLeft());
    show();
    raise();
}

}  // namespace kgl
