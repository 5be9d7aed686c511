#pragma once

#include <Qt>

namespace kgl {

// The frame of a dialog that has one size: a title and a close button, no maximise button.
inline constexpr Qt::WindowFlags kFixedSizeDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace kgl
