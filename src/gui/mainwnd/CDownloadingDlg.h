#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kgl {

struct TransferProgress;

// The download notice: a small bordered box without caption, centred in the work area and kept
// above other windows while a download runs. It shows how much has arrived, of how much and how
// fast, and "Anuluj" stops the download.
class CDownloadingDlg : public QFrame {
    Q_OBJECT
public:
    // `progress` must outlive the notice.
    explicit CDownloadingDlg(TransferProgress& progress, QWidget* owner = nullptr);

    void ShowCentred(const QRect& workArea);

    QPushButton& cancelButton() const { return *buttonCancel_; }
    QString progressText() const;

private:
    void ShowProgress();
    void Cancel();

    TransferProgress& progress_;
    QLabel* labelProgress_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    QTimer refresh_;
    QElapsedTimer elapsed_;
};

}  // namespace kgl
