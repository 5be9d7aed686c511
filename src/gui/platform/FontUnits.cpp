/*
 * Scales the program's laid-out sizes to the current font. The constructor measures the font once
 * into a width and a height factor, each at least 1, and every conversion multiplies by one of
 * them and rounds to the nearest pixel.
 */
#include "gui/platform/FontUnits.h"

#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kgl {

namespace {

constexpr double kDesignAverageWidth = 6.0;
constexpr double kDesignHeight = 13.0;

// The average of the 52 Latin letters, the measure dialog units are defined by.
double AverageLetterWidth(const QFontMetricsF& metrics) {
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return metrics.horizontalAdvance(kLetters) / 52.0;
}

}  // namespace

FontUnits::FontUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    // An average letter of 7.5 pixels gives a factor of 1.25; a 5-pixel one is raised to 1,
    // keeping the laid-out size.
    widthScale_ = std::max(1.0, AverageLetterWidth(metrics) / kDesignAverageWidth);
    heightScale_ = std::max(1.0, metrics.height() / kDesignHeight);
}

FontUnits::FontUnits(const QWidget& widget) : FontUnits(widget.font()) {}

int FontUnits::X(int dialogUnits) const {
    // One dialog unit is 1.5 design pixels wide, so 4 units at factor 1.25 give lround(7.5) = 8.
    return int(std::lround(dialogUnits * kDesignAverageWidth / 4.0 * widthScale_));
}

int FontUnits::Y(int dialogUnits) const {
    return int(std::lround(dialogUnits * kDesignHeight / 8.0 * heightScale_));
}

int FontUnits::Pixels(int designPixels) const {
    return int(std::lround(designPixels * widthScale_));
}

QSize FontUnits::Pixels(int designWidth, int designHeight) const {
    return {Pixels(designWidth), int(std::lround(designHeight * heightScale_))};
}

}  // namespace kgl
