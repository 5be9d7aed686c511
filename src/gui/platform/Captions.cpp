/*
 * Builds captions bound to fields; RowCaption also names a row's two fields for screen readers.
 */
#include "gui/platform/Captions.h"

#include <QLabel>

namespace kgl {

QLabel* Caption(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

QLabel* RowCaption(const QString& text, const QString& name, QWidget* from, QWidget* to) {
    // For example, the name "Data" gives "Data od" and "Data do".
    from->setAccessibleName(name + QStringLiteral(" od"));
    to->setAccessibleName(name + QStringLiteral(" do"));
    return Caption(text, from);
}

}  // namespace kgl
