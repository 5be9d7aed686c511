/*
 * Builds the about dialog: the application icon, the version text and a default OK button in a
 * single grid row, at a fixed size.
 */
#include "gui/mainwnd/CAboutDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/platform/DialogFlags.h"
#include "gui/platform/Resources.h"

namespace kgl {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent, kFixedSizeDialogFlags) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("O programie Kargolek"));

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("iconApplication"));
    // Scaling by devicePixelRatioF keeps the 32×32 icon sharp on high-density screens.
    icon->setPixmap(res::AppIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    auto* text = new QLabel(QStringLiteral("Kargolek wersja " KARGOLEK_VERSION));
    text->setObjectName(QStringLiteral("labelVersion"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("buttonOk"));
    // Being the default button, OK also closes the dialog with accept when Enter is pressed.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 12, 12);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1, Qt::AlignVCenter);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    // The dialog takes exactly the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kgl
