#pragma once

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>

namespace kgl::test {

// Acts on the next modal window that opens (a QDialog or QMessageBox run with exec()), so a test
// can press its buttons. Gives up after `timeoutMs` and then closes whatever modal window is open,
// so a test never hangs on a box it did not expect; `Done()` says whether the action ran.
class ModalDriver {
public:
    using Action = std::function<void(QWidget* modal)>;

    explicit ModalDriver(Action action, int timeoutMs = 5000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Done() const { return *done_; }

private:
    std::shared_ptr<bool> done_;
    std::shared_ptr<bool> alive_;
};

// Reject / click helpers for the usual actions.
void RejectModal(QWidget* modal);
// The text of a QMessageBox button with the given role, or "" when there is none.
QString ButtonText(QMessageBox* box, QMessageBox::StandardButton button);

}  // namespace kgl::test
