/*
 * Builds the ad dialog's widgets and layouts and returns pointers to the ones the caller fills,
 * reads or connects, gathered in one AdDialogControls value. Sizes are given in font-based units
 * through FontUnits, so the dialog follows its font. From top to bottom it lays out the validity
 * dates beside the added-by line and payment, then the route grid, the vehicle grid, the remarks
 * field, the contact part and the button row. Each widget has the dialog or one of its children as
 * parent, so Qt deletes them together with the dialog.
 */
#include "gui/adeditor/AdDialogControls.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/adeditor/CMyComboBox.h"
#include "gui/platform/BlackOnWhite.h"
#include "gui/platform/Captions.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Resources.h"

namespace kgl {

namespace {

// Returns the widget it was given, so that creating a widget and naming it fit in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The width is given in font units and turned into pixels of the parent's font; every line edit
// built here also gets SetBlackOnWhite.
QLineEdit* Field(QWidget* parent, const char* name, int widthDu) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMinimumWidth(FontUnits(*parent).X(widthDu));
    SetBlackOnWhite(*edit);
    return edit;
}

// Its column gets the laid-out width: a minimum width of the list's own would override the width
// that its longest entry needs.
CMyComboBox* List(QWidget* parent, const char* name) {
    auto* combo = Named(new CMyComboBox(parent), name);
    // At most 12 entries show before the drop-down list scrolls.
    combo->setMaxVisibleItems(12);
    return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = Named(new QPushButton(text, parent), name);
    // Every button is at least 50 units wide, so a short caption such as "Dodaj" does not make it
    // narrow.
    button->setMinimumWidth(FontUnits(*parent).X(50));
    return button;
}

QPushButton* CalendarButton(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* button = Named(new QPushButton(parent), name);
    button->setIcon(res::SvgIcon(res::kBitmap144Calendar));
    // The icon is drawn at 16 by 16 pixels, inside a button 14 units plus 2 pixels wide and 13
    // units high.
    button->setIconSize(QSize(16, 16));
    const FontUnits units(*parent);
    // A fixed size, so the grid column cannot stretch the button.
    button->setFixedSize(units.X(14) + 2, units.Y(13));
    // The button shows only an icon, so this name is the only text it carries.
    button->setAccessibleName(accessibleName);
    return button;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QLabel* ContactValue(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(QStringLiteral(" "), parent), name);
    // The value can be selected with the mouse and copied, but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(FontUnits(*parent).X(100));
    return label;
}

}  // namespace

AdDialogControls BuildAdDialogControls(QDialog& dialog) {
    AdDialogControls c{};
    const FontUnits units(dialog);
    auto* layout = new QVBoxLayout(&dialog);

    // "Data ważności" beside the proposed payment.
    auto* validity =
        Named(new QGroupBox(QStringLiteral("Data ważności"), &dialog), "groupValidity");
    auto* validityGrid = new QGridLayout(validity);
    c.dateFrom = Field(validity, "editDateFrom", 70);
    // Read-only: typing cannot change the date, and each date field has its calendar button in
    // column 2 of the same row.
    c.dateFrom->setReadOnly(true);
    validityGrid->addWidget(Caption(QStringLiteral("&Od"), c.dateFrom), 0, 0);
    validityGrid->addWidget(c.dateFrom, 0, 1);
    c.pickDateFrom = CalendarButton(validity, "buttonDateFrom", QStringLiteral("Wybierz datę od"));
    validityGrid->addWidget(c.pickDateFrom, 0, 2);
    c.dateTo = Field(validity, "editDateTo", 70);
    c.dateTo->setReadOnly(true);
    validityGrid->addWidget(Caption(QStringLiteral("&Do"), c.dateTo), 1, 0);
    validityGrid->addWidget(c.dateTo, 1, 1);
    c.pickDateTo = CalendarButton(validity, "buttonDateTo", QStringLiteral("Wybierz datę do"));
    validityGrid->addWidget(c.pickDateTo, 1, 2);
    // Column 0 keeps room for the captions; the group is capped at 170 units, so the payment
    // column takes the rest of the width.
    validityGrid->setColumnMinimumWidth(0, units.X(30));
    validity->setMaximumWidth(units.X(170));

    auto* payment = new QVBoxLayout;
    auto* addedByRow = new QHBoxLayout;
    c.addedByLabel = Named(Caption(&dialog, QStringLiteral("Dodał:")), "labelAddedBy");
    c.addedBy = Named(Caption(&dialog, QStringLiteral("Static")), "labelLogin");
    addedByRow->addWidget(c.addedByLabel);
    addedByRow->addWidget(c.addedBy, 1);
    payment->addLayout(addedByRow);
    // The stretch pushes the payment caption and field down to the bottom, away from the added-by
    // row.
    payment->addStretch(1);
    c.prize = Field(&dialog, "editPrize", 86);
    c.prizeLabel = Named(Caption(QStringLiteral("&Proponowana zapłata"), c.prize), "labelPrize");
    payment->addWidget(c.prizeLabel);
    payment->addWidget(c.prize);
    auto* top = new QHBoxLayout;
    // Stretch factors 3 and 2 share the extra width between the validity group and the payment
    // column, but the group never grows past its maximum width.
    top->addWidget(validity, 3, Qt::AlignLeft);
    top->addSpacing(units.X(7));
    top->addLayout(payment, 2);
    layout->addLayout(top);

    // "Trasa przejazdu": rows Kraj, Województwo, Miasto in columns Od and Do.
    auto* route = Named(new QGroupBox(QStringLiteral("Trasa przejazdu"), &dialog), "groupRoute");
    auto* routeGrid = new QGridLayout(route);
    routeGrid->addWidget(Caption(route, QStringLiteral("Od")), 0, 1);
    routeGrid->addWidget(Caption(route, QStringLiteral("Do")), 0, 2);
    c.countryFrom = List(route, "comboCountryFrom");
    c.countryTo = List(route, "comboCountryTo");
    c.stateFrom = List(route, "comboStateFrom");
    c.stateTo = List(route, "comboStateTo");
    c.cityFrom = Field(route, "editCityFrom", 87);
    c.cityTo = Field(route, "editCityTo", 86);
    // Each row holds its caption, the name handed to RowCaption, and the From and To widgets.
    const struct {
        const char* caption;
        const char* name;
        QWidget* from;
        QWidget* to;
    } routeRows[] = {
        {"&Kraj", "Kraj", c.countryFrom, c.countryTo},
        {"&Województwo", "Województwo", c.stateFrom, c.stateTo},
        {"&Miasto", "Miasto", c.cityFrom, c.cityTo},
    };
    // Row 0 holds the "Od" and "Do" headers, so the rows start at 1.
    int routeRow = 1;
    for (const auto& rowSpec : routeRows) {
        // The captions hold Polish letters written as UTF-8, so they are read with fromUtf8;
        // fromLatin1 would garble them.
        routeGrid->addWidget(RowCaption(QString::fromUtf8(rowSpec.caption),
                                        QString::fromUtf8(rowSpec.name), rowSpec.from, rowSpec.to),
                             routeRow, 0);
        routeGrid->addWidget(rowSpec.from, routeRow, 1);
        routeGrid->addWidget(rowSpec.to, routeRow, 2);
        ++routeRow;
    }
    // The caption column stays at least 52 units wide, and the From and To columns share any extra
    // width equally.
    routeGrid->setColumnMinimumWidth(0, units.X(52));
    routeGrid->setColumnStretch(1, 1);
    routeGrid->setColumnStretch(2, 1);
    layout->addWidget(route);

    // "Cechy pojazdu": the lists on the left, the measures on the right.
    auto* vehicle = Named(new QGroupBox(QStringLiteral("Cechy pojazdu"), &dialog), "groupVehicle");
    auto* vehicleGrid = new QGridLayout(vehicle);
    c.type = List(vehicle, "comboType");
    c.tons = Field(vehicle, "editTons", 86);
    c.body = List(vehicle, "comboBody");
    c.length = Field(vehicle, "editLength", 86);
    c.adr = List(vehicle, "comboAdr");
    c.capacity = Field(vehicle, "editCapacity", 86);
    const struct {
        const char* caption;
        QWidget* field;
    } vehicleCells[] = {
        {"&Typ", c.type},       {"To&ny", c.tons}, {"N&adwozie", c.body},
        {"Dłu&gość", c.length}, {"AD&R", c.adr},   {"O&bjętość", c.capacity},
    };
    int cell = 0;
    for (const auto& cellSpec : vehicleCells) {
        // The lists fill the left column, the measures the right one.
        const int row = cell / 2;
        // For example, cell 1 (c.tons) goes to row 0, column 3, with its field in column 4, and
        // cell 4 (c.adr) goes to row 2, column 0, with its field in column 1. Captions therefore
        // sit in columns 0 and 3 and fields in columns 1 and 4, which leaves column 2 empty.
        const int column = cell % 2 * 3;
        vehicleGrid->addWidget(Caption(QString::fromUtf8(cellSpec.caption), cellSpec.field), row,
                               column);
        vehicleGrid->addWidget(cellSpec.field, row, column + 1);
        ++cell;
    }
    vehicleGrid->setColumnMinimumWidth(0, units.X(38));
    vehicleGrid->setColumnMinimumWidth(1, units.X(70));
    // Column 2 holds no widget; its 13 units are the gap between the two halves.
    vehicleGrid->setColumnMinimumWidth(2, units.X(13));
    // Only the field columns 1 and 4 grow, so the captions keep their widths.
    vehicleGrid->setColumnStretch(1, 1);
    vehicleGrid->setColumnStretch(4, 1);
    layout->addWidget(vehicle);

    // "Uwagi": a multi-line field in which Enter starts a new line.
    auto* remarks = new QHBoxLayout;
    c.comment = Named(new QPlainTextEdit(&dialog), "editComment");
    auto* remarksLabel = Caption(QStringLiteral("&Uwagi"), c.comment);
    remarksLabel->setMinimumWidth(units.X(38));
    remarks->addWidget(remarksLabel, 0, Qt::AlignVCenter);
    // Tab moves the focus out of the field instead of typing a tab character.
    c.comment->setTabChangesFocus(true);
    c.comment->setMinimumHeight(units.Y(46));
    SetBlackOnWhite(*c.comment);
    remarks->addWidget(c.comment, 1);
    // This is the only item of the main layout with a stretch, so the remarks take all the height
    // the dialog gains when it is enlarged.
    layout->addLayout(remarks, 1);

    // The advertiser's contact data with the business card button, only in view mode.
    c.contactPart = Named(new QWidget(&dialog), "contactPart");
    auto* contactRow = new QHBoxLayout(c.contactPart);
    // Zero margins line the contact group up with the groups above it, which sit directly in the
    // main layout.
    contactRow->setContentsMargins(0, 0, 0, 0);
    c.contact = Named(new QGroupBox(QStringLiteral("Kontakt"), c.contactPart), "groupContact");
    auto* contactGrid = new QGridLayout(c.contact);
    // Tighter rows keep the four labels of the group close together.
    contactGrid->setVerticalSpacing(2);
    // Each entry gives a caption, an object name and the member of c that receives the label
    // created for it.
    const struct {
        const char* caption;
        const char* name;
        QLabel** value;
    } contactRows[] = {
        {"Nazwa", "labelAuthorName", &c.authorName},
        {"Adres", "labelAuthorStreet", &c.authorStreet},
        {"Telefon", "labelAuthorMobile", &c.authorMobile},
        {"FAX", "labelAuthorFax", &c.authorFax},
    };
    int row = 0;
    for (const auto& contactRowSpec : contactRows) {
        contactGrid->addWidget(Caption(c.contact, QString::fromUtf8(contactRowSpec.caption)), row,
                               0);
        *contactRowSpec.value = ContactValue(c.contact, contactRowSpec.name);
        contactGrid->addWidget(*contactRowSpec.value, row, 1);
        ++row;
    }
    contactGrid->setColumnStretch(1, 1);
    contactRow->addWidget(c.contact, 1);
    auto* contactButtons = new QVBoxLayout;
    // The stretch above the buttons pushes both of them down to the bottom edge of the contact
    // group.
    contactButtons->addStretch(1);
    c.showCard = Button(c.contactPart, "buttonBusinessCard", QStringLiteral("Zobacz wizytówkę"));
    contactButtons->addWidget(c.showCard);
    c.writeMessage =
        Button(c.contactPart, "buttonWriteMessage", QStringLiteral("Napisz wiadomość"));
    contactButtons->addWidget(c.writeMessage);
    contactRow->addLayout(contactButtons);
    layout->addWidget(c.contactPart);

    // "Dodaj" and "Zobacz WWW" at the left, "Zamknij" at the right.
    auto* buttons = new QHBoxLayout;
    c.send = Button(&dialog, "buttonOk", QStringLiteral("Dodaj"));
    // As the default button, "Dodaj" is pressed by Enter in a line edit; in the remarks field
    // Enter still starts a new line.
    c.send->setDefault(true);
    buttons->addWidget(c.send);
    c.showWeb = Button(&dialog, "buttonWww", QStringLiteral("Zobacz WWW"));
    buttons->addWidget(c.showWeb);
    // The stretch holds "Zamknij" at the right edge, apart from the two buttons on the left.
    buttons->addStretch(1);
    c.close = Button(&dialog, "buttonCancel", QStringLiteral("Zamknij"));
    buttons->addWidget(c.close);
    layout->addLayout(buttons);
    return c;
}

}  // namespace kgl
