#pragma once

#include <QPoint>

class QWidget;

namespace kgl {

// The menu of a right-clicked row: "Edytuj", a separator and "Usuń" for the user's own ad,
// "Szczegóły" for any other; the first item is the default, in bold. "Kopiuj" follows, after a
// separator, for either.
class AdRowMenu {
public:
    enum Command { None = 0, Edit = 1, Delete = 2, Details = 3, Copy = 4 };

    // Shows the menu at `globalPos` and returns the choice, None when the menu was dismissed.
    static Command Choose(bool ownAd, const QPoint& globalPos, QWidget* parent);
};

}  // namespace kgl
