#pragma once

#include <QString>

#include "desktop/DataDirectory.h"

class QWidget;

namespace kgl {

// The data directory of this run: `found` when it can be used. Otherwise the user is told why not,
// naming it, and may create it (when it is missing) or choose another one for this run; both get
// the shipped dictionaries when they have none. Empty when the user ends the program instead:
// the working folder never stands in.
QString SettleDataDirectory(const QString& found, const DataDirectoryPlaces& places,
                            QWidget* parent = nullptr);

}  // namespace kgl
