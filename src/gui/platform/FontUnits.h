#pragma once

#include <QSize>

class QFont;
class QWidget;

namespace kgl {

// The program's windows were laid out for an 8-point dialog font whose average character is
// 6 pixels wide and 13 high. These turn those sizes into pixels of the font actually in use, so
// a larger font or a scaled desktop widens the controls instead of cutting their texts; a smaller
// font keeps the sizes as laid out.
class FontUnits {
public:
    explicit FontUnits(const QFont& font);
    explicit FontUnits(const QWidget& widget);

    // Dialog units: a quarter of the average character's width, an eighth of its height.
    int X(int dialogUnits) const;
    int Y(int dialogUnits) const;
    // A width, and a window's size, given in pixels of the 8-point font.
    int Pixels(int designPixels) const;
    QSize Pixels(int designWidth, int designHeight) const;

private:
    double widthScale_;
    double heightScale_;
};

}  // namespace kgl
