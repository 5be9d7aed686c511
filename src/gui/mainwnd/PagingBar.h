#pragma once

#include <QToolBar>

class QLabel;

namespace kgl {

// The paging bar at the top of the main window: previous page, next page, and the label that
// states the view mode, the number of ads and the page. Both buttons are always enabled; Ctrl+PgUp
// and Alt+Left press the first, Ctrl+PgDn and Alt+Right the second.
class PagingBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kCommandPagePrev = 32820;
    static constexpr int kCommandPageNext = 32821;

    explicit PagingBar(QWidget* parent = nullptr);

    // The label's whole text, formatted by the ad list.
    void SetPageInfo(const QString& text);
    QString pageInfo() const;

    QAction* actionPagePrev() const { return prev_; }
    QAction* actionPageNext() const { return next_; }

private:
    QAction* prev_;
    QAction* next_;
    QLabel* label_;
};

}  // namespace kgl
