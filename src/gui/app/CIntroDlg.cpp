/*
 * Builds the dialog shown at start: the intro picture across the whole width, above a row with
 * "Połącz" on the left and "Zamknij" on the right. "Połącz" sets connect_ before accepting, so
 * connect() reads true only after that button; "Zamknij" rejects and leaves it false.
 */
#include "gui/app/CIntroDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/platform/DialogFlags.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Resources.h"

namespace kgl {

CIntroDlg::CIntroDlg(QWidget* parent) : QDialog(parent, kFixedSizeDialogFlags) {
    setObjectName(QStringLiteral("introDialog"));
    setWindowTitle(QString());

    // 237 x 79 dialog units over the whole width.
    const QSize pictureSize(356, 126);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("picture1050"));
    // Rendered at the fixed size for the screen's device pixel ratio, so the picture stays sharp
    // on scaled displays.
    picture->setPixmap(res::SvgPixmap(res::kBitmap151Intro, pictureSize, devicePixelRatioF()));
    picture->setFixedSize(pictureSize);

    auto* connectButton = new QPushButton(QStringLiteral("Połącz"));
    connectButton->setObjectName(QStringLiteral("buttonConnect"));
    connectButton->setDefault(true);
    connectButton->setAutoDefault(true);
    auto* closeButton = new QPushButton(QStringLiteral("Zamknij"));
    closeButton->setObjectName(QStringLiteral("buttonClose"));
    // Minimum widths in font-based units, so both buttons widen with a larger font.
    const FontUnits units(*this);
    for (QPushButton* button : {connectButton, closeButton})
        button->setMinimumWidth(units.X(50));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 0, 2, 2);
    buttons->addWidget(connectButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(picture);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its contents' size, which keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QObject::connect(connectButton, &QPushButton::clicked, this, [this] {
        connect_ = true;
        accept();
    });
    QObject::connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Focus starts on "Połącz", the default button, so Enter connects.
    connectButton->setFocus();
}

}  // namespace kgl
