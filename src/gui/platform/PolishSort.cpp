/*
 * Orders strings for sorting: the placeholder comes first, then the rest by case-insensitive
 * Polish collation.
 */
#include "gui/platform/PolishSort.h"

#include <QLocale>

namespace kgl {

namespace {

const QString kPlaceholder = QStringLiteral("---");

}  // namespace

PolishOrder::PolishOrder() : collator_(QLocale(QLocale::Polish)) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool PolishOrder::operator()(const QString& a, const QString& b) const {
    const bool aFirst = a == kPlaceholder;
    const bool bFirst = b == kPlaceholder;
    // Two placeholders compare equal, which keeps the ordering strict.
    if (aFirst || bFirst)
        return aFirst && !bFirst;
    return collator_.compare(a, b) < 0;
}

}  // namespace kgl
