/*
 * Copies the widget's palette, sets white Base and Button and black Text, ButtonText and
 * WindowText in the active, inactive and disabled groups alike, and applies it, leaving all other
 * roles unchanged.
 */
#include "gui/platform/BlackOnWhite.h"

#include <QPalette>
#include <QWidget>

namespace kgl {

void SetBlackOnWhite(QWidget& field) {
    QPalette palette = field.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Button, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    field.setPalette(palette);
}

}  // namespace kgl
