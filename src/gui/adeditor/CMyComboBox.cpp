#include "gui/adeditor/CMyComboBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "desktop/TextCodec.h"
#include "gui/platform/BlackOnWhite.h"
#include "gui/platform/PolishSort.h"

namespace kgl {

namespace {

// The keys with which a closed list changes its selection: the arrows and paging keys step,
// Space and F4 open it, a letter jumps to an entry.
bool MovesTheSelection(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
        case Qt::Key_F4:
        case Qt::Key_Select:
            return true;
        default:
            break;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Wide enough for its longest entry whatever the font.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetBlackOnWhite(*this);
}

void CMyComboBox::SetEntries(std::span<const std::string> entries) {
    struct Shown {
        QString text;
        std::string bytes;
    };
    std::vector<Shown> shown;
    shown.reserve(entries.size());
    for (const std::string& entry : entries)
        shown.push_back({FromCp1250(entry), entry});
    const PolishOrder order;
    std::stable_sort(shown.begin(), shown.end(),
                     [&order](const Shown& a, const Shown& b) { return order(a.text, b.text); });

    clear();
    entries_.clear();
    for (Shown& entry : shown) {
        addItem(entry.text);
        entries_.push_back(std::move(entry.bytes));
    }
    setCurrentIndex(-1);
}

const std::string* CMyComboBox::SelectedEntry() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

void CMyComboBox::showPopup() {
    // Keys such as Alt+Down and F4 open the list too; a locked list only moves step by step.
    if (!locked_)
        QComboBox::showPopup();
}

void CMyComboBox::mousePressEvent(QMouseEvent* event) {
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void CMyComboBox::mouseReleaseEvent(QMouseEvent* event) {
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::mouseReleaseEvent(event);
}

void CMyComboBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::mouseDoubleClickEvent(event);
}

void CMyComboBox::keyPressEvent(QKeyEvent* event) {
    // Tab, Enter and Escape still reach the dialog.
    if (locked_ && MovesTheSelection(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CMyComboBox::wheelEvent(QWheelEvent* event) {
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace kgl
