#pragma once

#include <QFrame>

namespace kgl {

// The download notice: a small bordered box without caption, centred in the work area and kept
// above other windows while a download blocks the program.
class CDownloadingDlg : public QFrame {
    Q_OBJECT
public:
    explicit CDownloadingDlg(QWidget* owner = nullptr);

    // Shows the notice centred in `workArea` and paints it at once: the download that follows
    // blocks the event loop.
    void ShowCentred(const QRect& workArea);
};

}  // namespace kgl
