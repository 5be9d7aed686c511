#pragma once

#include <QPointer>
#include <QToolBar>

class QLabel;
class QLineEdit;

namespace kgl {

// The paging bar at the top of the main window: previous page, next page, the label that states
// the view mode, the number of ads and the page, and the quick search field; around the two
// buttons, first page and last page. The buttons are always enabled; Ctrl+PgUp and Alt+Left go
// back a page, Ctrl+PgDn and Alt+Right forward, Ctrl+Home to the first and Ctrl+End to the last.
// Ctrl+F goes to the search field, Esc in it clears it, Tab goes on to the tab target (the list
// it narrows).
class PagingBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kCommandPagePrev = 32820;
    static constexpr int kCommandPageNext = 32821;
    static constexpr int kCommandPageFirst = 32838;
    static constexpr int kCommandPageLast = 32839;

    explicit PagingBar(QWidget* parent = nullptr);

    // The label's whole text, formatted by the ad list.
    void SetPageInfo(const QString& text);
    QString pageInfo() const;

    QAction* actionPagePrev() const { return prev_; }
    QAction* actionPageNext() const { return next_; }
    QAction* actionPageFirst() const { return first_; }
    QAction* actionPageLast() const { return last_; }
    QLineEdit* searchField() const { return search_; }
    // Where Tab from the search field goes. The window's focus chain cannot say it: the status
    // bar and the banner's web view, made later, come in between.
    void SetTabTarget(QWidget* target) { tabTarget_ = target; }

Q_SIGNALS:
    void searchTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* prev_;
    QAction* next_;
    QAction* first_;
    QAction* last_;
    QLabel* label_;
    QLineEdit* search_;
    QPointer<QWidget> tabTarget_;
};

}  // namespace kgl
