#pragma once

class QWidget;

namespace kgl {

// The window a second start brings forward: the main window once it exists, before that the
// dialog or box the user has in front (the intro, the login, the data directory's question).
// Null when there is none.
QWidget* WindowInFront(QWidget* mainWindow);

// Shows `window` from the tray or the taskbar, in front of the others; nothing for null.
void BringForward(QWidget* window);

}  // namespace kgl
