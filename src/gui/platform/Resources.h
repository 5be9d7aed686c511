#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kgl::res {

// Resource names keep the numbers of the program's resources.
inline const QString kIcon128 = QStringLiteral(":/res/icon128.svg");
inline const QString kBitmap144Calendar = QStringLiteral(":/res/bitmap144.svg");
inline const QString kBitmap145Prev = QStringLiteral(":/res/bitmap145_prev.svg");
inline const QString kBitmap145Next = QStringLiteral(":/res/bitmap145_next.svg");
inline const QString kPageFirst = QStringLiteral(":/res/page_first.svg");
inline const QString kPageLast = QStringLiteral(":/res/page_last.svg");
inline const QString kBitmap151Intro = QStringLiteral(":/res/bitmap151.svg");
inline const QString kBitmap154Page = QStringLiteral(":/res/bitmap154_page.svg");
inline const QString kBitmap154Blank = QStringLiteral(":/res/bitmap154_blank.svg");

// An icon from an SVG resource, rendered crisp at the usual sizes and at 2x.
QIcon SvgIcon(const QString& resource);
// The application icon (icon 128) of windows, tray and About box.
QIcon AppIcon();
// An SVG resource drawn at `logicalSize`, sharp on the given device pixel ratio. Where Qt has no
// SVG module (Windows), the picture comes from a PNG rendered from the SVG at build time.
QPixmap SvgPixmap(const QString& resource, QSize logicalSize, qreal devicePixelRatio);
// Makes the resources available; SvgPixmap does it before its first use.
void RegisterResources();

}  // namespace kgl::res
