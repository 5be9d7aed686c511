#pragma once

namespace kgl {

// Whether the desktop's tray reports a double-click on the icon. Trays that speak the
// StatusNotifierItem protocol (KDE Plasma, GNOME with AppIndicator) report every left click as a
// single activation; the older XEmbed trays report double-clicks.
bool TrayHostReportsDoubleClicks();

// Whether a message of the tray icon reaches the user. The XEmbed icon draws its own balloon; the
// StatusNotifierItem icon hands it to the desktop's notification service, and where the session
// bus has none, the message goes nowhere.
bool TrayHostShowsMessages();

}  // namespace kgl
