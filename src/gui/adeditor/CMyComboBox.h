#pragma once

#include <QComboBox>
#include <span>
#include <string>

namespace kgl {

// A drop-down list of Windows-1250 entries kept in Polish alphabetical order, which can be locked
// while it keeps its normal, readable look: locked, neither the mouse nor the keyboard changes its
// selection, yet it still takes the focus, so that Tab and screen readers pass through it.
class CMyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CMyComboBox(QWidget* parent = nullptr);

    void SetLocked(bool locked) { locked_ = locked; }
    bool IsLocked() const { return locked_; }

    // Replaces the entries with `entries`, shown sorted; each keeps its own bytes.
    void SetEntries(std::span<const std::string> entries);
    // The entries' bytes in the order shown.
    std::span<const std::string> Entries() const { return entries_; }
    // The bytes of the selected entry; nothing when no entry is selected.
    const std::string* SelectedEntry() const;

    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool locked_ = false;
    std::vector<std::string> entries_;
};

}  // namespace kgl
