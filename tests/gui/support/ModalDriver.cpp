/*
 * Drives one expected modal window in a test: the constructor starts a 10 ms poll that runs the
 * action once on the first visible modal widget, plus a watchdog that rejects any modal still open
 * 100 ms after the time-out. The flags sit in shared pointers held by every pending lambda, so
 * timers that fire after the driver is gone read alive as false and do nothing.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace kgl::test {

namespace {

// Each shot re-arms itself until a visible modal appears, the driver dies, or the shared clock
// passes timeoutMs.
void PollForModal(std::shared_ptr<bool> alive, std::shared_ptr<bool> done,
                  ModalDriver::Action action, std::shared_ptr<QElapsedTimer> clock, int timeoutMs) {
    QTimer::singleShot(10, [=] {
        if (!*alive || *done)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            *done = true;
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs)
            return;
        PollForModal(alive, done, action, clock, timeoutMs);
    });
}

}  // namespace

ModalDriver::ModalDriver(Action action, int timeoutMs)
    : done_(std::make_shared<bool>(false)), alive_(std::make_shared<bool>(true)) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    PollForModal(alive_, done_, std::move(action), clock, timeoutMs);
    // Watchdog: whatever is still modal after the time-out is closed.
    auto alive = alive_;
    QTimer::singleShot(timeoutMs + 100, [alive] {
        if (!*alive)
            return;
        if (QWidget* modal = QApplication::activeModalWidget())
            RejectModal(modal);
    });
}

// Pending timers cannot be cancelled here, so this flag is what makes them return early.
ModalDriver::~ModalDriver() {
    *alive_ = false;
}

void RejectModal(QWidget* modal) {
    // Checked before QDialog, since a QMessageBox is also a QDialog.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->done(QMessageBox::Cancel);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

QString ButtonText(QMessageBox* box, QMessageBox::StandardButton button) {
    QAbstractButton* b = box->button(button);
    return b != nullptr ? b->text() : QString();
}

}  // namespace kgl::test
