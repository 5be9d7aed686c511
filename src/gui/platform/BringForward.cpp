/*
 * WindowInFront prefers the main window and otherwise falls back to the active modal widget.
 * BringForward clears only the minimized bit, keeping any maximized or full-screen state, then
 * shows, raises and activates the window.
 */
#include "gui/platform/BringForward.h"

#include <QApplication>
#include <QWidget>

namespace kgl {

QWidget* WindowInFront(QWidget* mainWindow) {
    return mainWindow != nullptr ? mainWindow : QApplication::activeModalWidget();
}

void BringForward(QWidget* window) {
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kgl
