#pragma once

namespace kgl {

// Whether the desktop's tray reports a double-click on the icon. Trays that speak the
// StatusNotifierItem protocol (KDE Plasma, GNOME with AppIndicator) report every left click as a
// single activation; the older XEmbed trays report double-clicks.
bool TrayHostReportsDoubleClicks();

}  // namespace kgl
