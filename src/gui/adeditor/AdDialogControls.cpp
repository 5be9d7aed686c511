#include "adeditor/AdDialogControls.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adeditor/CMyComboBox.h"
#include "platform/BlackOnWhite.h"
#include "platform/Resources.h"

namespace kgl {

namespace {

// Dialog units of an 8-point font in pixels.
constexpr int DuX(int units) {
    return units * 3 / 2;
}

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* Field(QWidget* parent, const char* name, int widthDu) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMinimumWidth(DuX(widthDu));
    SetBlackOnWhite(*edit);
    return edit;
}

CMyComboBox* List(QWidget* parent, const char* name, int widthDu) {
    auto* combo = Named(new CMyComboBox(parent), name);
    combo->setMinimumWidth(DuX(widthDu));
    combo->setMaxVisibleItems(12);
    return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = Named(new QPushButton(text, parent), name);
    button->setMinimumWidth(DuX(50));
    return button;
}

QPushButton* CalendarButton(QWidget* parent, const char* name) {
    auto* button = Named(new QPushButton(parent), name);
    button->setIcon(res::SvgIcon(res::kBitmap144Calendar));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(DuX(14) + 2, DuX(14) - 1);
    button->setAccessibleName(QStringLiteral("C"));
    return button;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QLabel* ContactValue(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(QStringLiteral(" "), parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(DuX(100));
    return label;
}

}  // namespace

AdDialogControls BuildAdDialogControls(QDialog& dialog) {
    AdDialogControls c{};
    auto* layout = new QVBoxLayout(&dialog);

    // "Data ważności" beside the proposed payment.
    auto* validity =
        Named(new QGroupBox(QStringLiteral("Data ważności"), &dialog), "groupValidity");
    auto* validityGrid = new QGridLayout(validity);
    validityGrid->addWidget(Caption(validity, QStringLiteral("Od")), 0, 0);
    c.dateFrom = Field(validity, "editDateFrom", 70);
    c.dateFrom->setReadOnly(true);
    validityGrid->addWidget(c.dateFrom, 0, 1);
    c.pickDateFrom = CalendarButton(validity, "buttonDateFrom");
    validityGrid->addWidget(c.pickDateFrom, 0, 2);
    validityGrid->addWidget(Caption(validity, QStringLiteral("Do")), 1, 0);
    c.dateTo = Field(validity, "editDateTo", 70);
    c.dateTo->setReadOnly(true);
    validityGrid->addWidget(c.dateTo, 1, 1);
    c.pickDateTo = CalendarButton(validity, "buttonDateTo");
    validityGrid->addWidget(c.pickDateTo, 1, 2);
    validityGrid->setColumnMinimumWidth(0, DuX(30));
    validity->setMaximumWidth(DuX(170));

    auto* payment = new QVBoxLayout;
    auto* addedByRow = new QHBoxLayout;
    c.addedByLabel = Named(Caption(&dialog, QStringLiteral("Dodał:")), "labelAddedBy");
    c.addedBy = Named(Caption(&dialog, QStringLiteral("Static")), "labelLogin");
    addedByRow->addWidget(c.addedByLabel);
    addedByRow->addWidget(c.addedBy, 1);
    payment->addLayout(addedByRow);
    payment->addStretch(1);
    c.prizeLabel = Named(Caption(&dialog, QStringLiteral("Proponowana zapłata")), "labelPrize");
    payment->addWidget(c.prizeLabel);
    c.prize = Field(&dialog, "editPrize", 86);
    payment->addWidget(c.prize);
    auto* top = new QHBoxLayout;
    top->addWidget(validity, 3, Qt::AlignLeft);
    top->addSpacing(DuX(7));
    top->addLayout(payment, 2);
    layout->addLayout(top);

    // "Trasa przejazdu": rows Kraj, Województwo, Miasto in columns Od and Do.
    auto* route = Named(new QGroupBox(QStringLiteral("Trasa przejazdu"), &dialog), "groupRoute");
    auto* routeGrid = new QGridLayout(route);
    routeGrid->addWidget(Caption(route, QStringLiteral("Od")), 0, 1);
    routeGrid->addWidget(Caption(route, QStringLiteral("Do")), 0, 2);
    routeGrid->addWidget(Caption(route, QStringLiteral("Kraj")), 1, 0);
    c.countryFrom = List(route, "comboCountryFrom", 87);
    routeGrid->addWidget(c.countryFrom, 1, 1);
    c.countryTo = List(route, "comboCountryTo", 86);
    routeGrid->addWidget(c.countryTo, 1, 2);
    routeGrid->addWidget(Caption(route, QStringLiteral("Województwo")), 2, 0);
    c.stateFrom = List(route, "comboStateFrom", 87);
    routeGrid->addWidget(c.stateFrom, 2, 1);
    c.stateTo = List(route, "comboStateTo", 86);
    routeGrid->addWidget(c.stateTo, 2, 2);
    routeGrid->addWidget(Caption(route, QStringLiteral("Miasto")), 3, 0);
    c.cityFrom = Field(route, "editCityFrom", 87);
    routeGrid->addWidget(c.cityFrom, 3, 1);
    c.cityTo = Field(route, "editCityTo", 86);
    routeGrid->addWidget(c.cityTo, 3, 2);
    routeGrid->setColumnMinimumWidth(0, DuX(52));
    routeGrid->setColumnStretch(1, 1);
    routeGrid->setColumnStretch(2, 1);
    layout->addWidget(route);

    // "Cechy pojazdu": the lists on the left, the measures on the right.
    auto* vehicle = Named(new QGroupBox(QStringLiteral("Cechy pojazdu"), &dialog), "groupVehicle");
    auto* vehicleGrid = new QGridLayout(vehicle);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("Typ")), 0, 0);
    c.type = List(vehicle, "comboType", 70);
    vehicleGrid->addWidget(c.type, 0, 1);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("Tony")), 0, 3);
    c.tons = Field(vehicle, "editTons", 86);
    vehicleGrid->addWidget(c.tons, 0, 4);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("Nadwozie")), 1, 0);
    c.body = List(vehicle, "comboBody", 70);
    vehicleGrid->addWidget(c.body, 1, 1);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("Długość")), 1, 3);
    c.length = Field(vehicle, "editLength", 86);
    vehicleGrid->addWidget(c.length, 1, 4);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("ADR")), 2, 0);
    c.adr = List(vehicle, "comboAdr", 70);
    vehicleGrid->addWidget(c.adr, 2, 1);
    vehicleGrid->addWidget(Caption(vehicle, QStringLiteral("Objętość")), 2, 3);
    c.capacity = Field(vehicle, "editCapacity", 86);
    vehicleGrid->addWidget(c.capacity, 2, 4);
    vehicleGrid->setColumnMinimumWidth(0, DuX(38));
    vehicleGrid->setColumnMinimumWidth(2, DuX(13));
    vehicleGrid->setColumnStretch(1, 1);
    vehicleGrid->setColumnStretch(4, 1);
    layout->addWidget(vehicle);

    // "Uwagi": a multi-line field in which Enter starts a new line.
    auto* remarks = new QHBoxLayout;
    auto* remarksLabel = Caption(&dialog, QStringLiteral("Uwagi"));
    remarksLabel->setMinimumWidth(DuX(38));
    remarks->addWidget(remarksLabel, 0, Qt::AlignVCenter);
    c.comment = Named(new QPlainTextEdit(&dialog), "editComment");
    c.comment->setTabChangesFocus(true);
    c.comment->setMinimumHeight(DuX(46));
    SetBlackOnWhite(*c.comment);
    remarks->addWidget(c.comment, 1);
    layout->addLayout(remarks, 1);

    // The advertiser's contact data with the business card button, only in view mode.
    c.contactPart = Named(new QWidget(&dialog), "contactPart");
    auto* contactRow = new QHBoxLayout(c.contactPart);
    contactRow->setContentsMargins(0, 0, 0, 0);
    c.contact = Named(new QGroupBox(QStringLiteral("Kontakt"), c.contactPart), "groupContact");
    auto* contactGrid = new QGridLayout(c.contact);
    contactGrid->setVerticalSpacing(2);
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
    c.send->setDefault(true);
    buttons->addWidget(c.send);
    c.showWeb = Button(&dialog, "buttonWww", QStringLiteral("Zobacz WWW"));
    buttons->addWidget(c.showWeb);
    buttons->addStretch(1);
    c.close = Button(&dialog, "buttonCancel", QStringLiteral("Zamknij"));
    buttons->addWidget(c.close);
    layout->addLayout(buttons);
    return c;
}

}  // namespace kgl
