#pragma once

class QWidget;

namespace kgl {

// Paints a field black on white whatever its state (read-only fields included), as the dialogs
// of the program show their data fields.
void SetBlackOnWhite(QWidget& field);

}  // namespace kgl
