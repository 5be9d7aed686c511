#pragma once

#include <QToolBar>

class QLabel;
class QLineEdit;

namespace kgl {

// The paging bar at the top of the main window: previous page, next page, the label that states
// the view mode, the number of ads and the page, and the quick search field. Both buttons are
// always enabled; Ctrl+PgUp and Alt+Left press the first, Ctrl+PgDn and Alt+Right the second.
// Ctrl+F goes to the search field, Esc in it clears it.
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

Q_SIGNALS:
    void searchTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* prev_;
    QAction* next_;
    QLabel* label_;
    QLineEdit* search_;
};

}  // namespace kgl
