/*
 * Shows one account's company profile in line edits and two dictionary lists, and saves it back.
 * Two constexpr tables pair each profile field with the control member that shows it, and a
 * compile-time check requires every field to be bound exactly once. ForEachField walks both tables
 * and an Overloaded visitor picks the edit or list handling by widget type, so Show and Profile
 * follow the same tables. exec loads the profile before anything is shown; accept saves it and
 * closes only when the service took it.
 */
#include "gui/company/CCompanyDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/company/CompanyFields.h"
#include "core/company/CompanyLists.h"
#include "core/company/CompanyService.h"
#include "desktop/TextCodec.h"
#include "gui/adeditor/CMyComboBox.h"
#include "gui/platform/Captions.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Overloaded.h"

namespace kgl {

namespace {

// Creates an unparented edit; adding it to a layout of the dialog gives it its parent.
QLineEdit* Edit(const char* name, int minimumWidth) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(minimumWidth);
    return edit;
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The start of a long address or e-mail is what identifies it, so it is the part shown.
void ShowText(QLineEdit& edit, const std::string& text) {
    edit.setText(FromCp1250(text));
    edit.setCursorPosition(0);
}

// Captions in the left column, fields in the right one. A grid gives each caption its column's
// whole width, so a scaled font never clips a caption's last letter.
QGridLayout* CaptionedRows(QWidget* group,
                           std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    // The grid is installed on the group box, so the group owns it and every widget added to it.
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(Caption(QString::fromUtf8(caption), field), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // Only the field column stretches, so captions keep their width and fields take the extra
    // space.
    grid->setColumnStretch(1, 1);
    return grid;
}

void SelectStored(CMyComboBox& combo, const std::string& stored) {
    combo.setCurrentIndex(FindProfileListEntry(combo.Entries(), stored));
}

std::string SelectedText(const CMyComboBox& combo) {
    // A list with nothing selected gives a null entry and so an empty string in the profile.
    const std::string* entry = combo.SelectedEntry();
    return entry != nullptr ? *entry : std::string();
}

CMyComboBox* List(const char* name) {
    auto* combo = new CMyComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// Created in reading order, which is also the tab order.
CompanyDialogControls BuildControls(int fieldWidth) {
    // Designated initializers must follow CompanyDialogControls' declaration order and are
    // evaluated in it, so that order decides the order in which the widgets are created.
    return {
        .fullname = Edit("editFullname", fieldWidth),
        .shortname = Edit("editShortname", fieldWidth),
        .contact = Edit("editContact", fieldWidth),
        .phone = Edit("editPhone", fieldWidth),
        .mobile = Edit("editMobile", fieldWidth),
        .fax = Edit("editFax", fieldWidth),
        .email = Edit("editEmail", fieldWidth),
        .www = Edit("editWww", fieldWidth),
        .country = List("comboCountry"),
        .state = List("comboState"),
        .zipcode = Edit("editZipcode", fieldWidth),
        .city = Edit("editCity", fieldWidth),
        .street = Edit("editStreet", fieldWidth),
        .nip = Edit("editNip", fieldWidth),
    };
}

// A field of the profile's table and the control that shows it.
template <class Widget>
using Binding = std::pair<const CompanyField*, Widget * CompanyDialogControls::*>;

// The fields typed into an edit.
constexpr Binding<QLineEdit> kEdits[] = {
    {&CompanyFieldNamed("fullname"), &CompanyDialogControls::fullname},
    {&CompanyFieldNamed("shortname"), &CompanyDialogControls::shortname},
    {&CompanyFieldNamed("contact"), &CompanyDialogControls::contact},
    {&CompanyFieldNamed("phone"), &CompanyDialogControls::phone},
    {&CompanyFieldNamed("mobile"), &CompanyDialogControls::mobile},
    {&CompanyFieldNamed("fax"), &CompanyDialogControls::fax},
    {&CompanyFieldNamed("email"), &CompanyDialogControls::email},
    {&CompanyFieldNamed("www"), &CompanyDialogControls::www},
    {&CompanyFieldNamed("zipcode"), &CompanyDialogControls::zipcode},
    {&CompanyFieldNamed("city"), &CompanyDialogControls::city},
    {&CompanyFieldNamed("street"), &CompanyDialogControls::street},
    {&CompanyFieldNamed("nip"), &CompanyDialogControls::nip},
};

// The fields chosen from a dictionary.
constexpr Binding<CMyComboBox> kLists[] = {
    {&CompanyFieldNamed("country"), &CompanyDialogControls::country},
    {&CompanyFieldNamed("state"), &CompanyDialogControls::state},
};

// Whether every field of the profile is bound to one control.
consteval bool EachFieldBoundOnce() {
    // For each field of the profile's table, counts its entries in both binding tables; a field
    // left out or bound twice fails the check.
    for (const CompanyField& field : kCompanyFields) {
        int times = 0;
        for (const auto& binding : kEdits)
            times += binding.first == &field ? 1 : 0;
        for (const auto& binding : kLists)
            times += binding.first == &field ? 1 : 0;
        if (times != 1)
            return false;
    }
    // One binding per field already gives at least as many bindings as fields; the equality leaves
    // room for no more. With 12 edits and 2 lists it holds only for a table of 14 fields.
    return std::size(kEdits) + std::size(kLists) == kCompanyFields.size();
}
// A field added to the profile's table without a control stops the build here.
static_assert(EachFieldBoundOnce(), "every field of the profile's table has its control");

}  // namespace

CCompanyDlg::CCompanyDlg(const Dictionaries& dictionaries, std::filesystem::path dataDir,
                         const Services& services, std::string login, QWidget* parent)
    : QDialog(parent),
      dataDir_(std::move(dataDir)),
      services_(services),
      login_(std::move(login)),
      c_(BuildControls(FontUnits(*this).X(82))) {
    setObjectName(QStringLiteral("companyDialog"));
    setWindowTitle(QStringLiteral("Dane firmy"));

    const FontUnits units(*this);
    // The lists must hold the dictionaries' entries before Show selects the stored values among
    // them.
    c_.country->SetEntries(dictionaries.countries());
    c_.state->SetEntries(dictionaries.states());

    QPushButton* buttonSave = Button(QStringLiteral("Zapisz"), "buttonSave");
    buttonSave->setDefault(true);
    // Sending a message and opening the business card belong to other companies' profiles; the
    // user's own has neither.
    QPushButton* buttonMessage = Button(QStringLiteral("Wiadomość"), "buttonMessage");
    QPushButton* buttonCard = Button(QStringLiteral("Wizytówka"), "buttonCard");
    // Added to the button row but hidden, so only "Zapisz" and "Zamknij" are seen.
    buttonMessage->hide();
    buttonCard->hide();
    QPushButton* buttonClose = Button(QStringLiteral("Zamknij"), "buttonClose");
    // "Zapisz" runs the overridden accept, which saves before closing.
    connect(buttonSave, &QPushButton::clicked, this, &CCompanyDlg::accept);
    connect(buttonClose, &QPushButton::clicked, this, &CCompanyDlg::reject);

    auto* names = new QGridLayout;
    // Columns 0 and 2 hold captions and get the same minimum width, so both caption columns line
    // up.
    names->setColumnMinimumWidth(0, units.X(67));
    names->setColumnMinimumWidth(2, units.X(67));
    names->addWidget(Caption(QStringLiteral("&Pełna nazwa firmy"), c_.fullname), 0, 0);
    // The full name spans columns 1 to 3, as wide as the short name and the contact together.
    names->addWidget(c_.fullname, 0, 1, 1, 3);
    names->addWidget(Caption(QStringLiteral("&Skrócona nazwa firmy"), c_.shortname), 1, 0);
    names->addWidget(c_.shortname, 1, 1);
    names->addWidget(Caption(QStringLiteral("&Osoba kontaktowa"), c_.contact), 1, 2,
                     Qt::AlignRight);
    names->addWidget(c_.contact, 1, 3);

    auto* contact = new QGroupBox(QStringLiteral("Kontakt"));
    CaptionedRows(contact, {{"&Telefon", c_.phone},
                            {"Telefon ko&mórkowy", c_.mobile},
                            {"&Fax", c_.fax},
                            {"&E-mail", c_.email},
                            {"&WWW", c_.www}});

    auto* address = new QGroupBox(QStringLiteral("Adres"));
    CaptionedRows(address, {{"&Kraj", c_.country},
                            {"Wo&jewództwo", c_.state},
                            {"Ko&d", c_.zipcode},
                            {"Miejs&cowość", c_.city},
                            {"&Ulica", c_.street}});

    auto* groups = new QHBoxLayout;
    groups->addWidget(contact, 1);
    groups->addWidget(address, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Caption(QStringLiteral("&NIP"), c_.nip));
    bottom->addSpacing(units.X(27));
    bottom->addWidget(c_.nip);
    bottom->addStretch(1);
    bottom->addWidget(buttonSave);
    bottom->addWidget(buttonMessage);
    bottom->addWidget(buttonCard);
    bottom->addWidget(buttonClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    // The initial size is in font units, so it grows with the font.
    resize(units.Pixels(578, 270));
}

int CCompanyDlg::exec() {
    // Fetched again on every exec, so the dialog opens on the service's current profile; an empty
    // optional means there is nothing to show.
    const std::optional<CompanyProfile> profile =
        LoadCompanyProfile(login_, dataDir_, services_.session);
    if (!profile)
        return Rejected;
    // Filled before QDialog::exec shows the dialog, so it appears with the profile in place.
    Show(*profile);
    return QDialog::exec();
}

template <class Visit>
void CCompanyDlg::ForEachField(Visit&& visit) const {
    // Edits are visited first, then lists; each visit gets the profile member pointer and the
    // widget, and the widget's type picks the visitor's overload.
    for (const auto& [field, edit] : kEdits)
        visit(field->member, c_.*edit);
    for (const auto& [field, combo] : kLists)
        visit(field->member, c_.*combo);
}

void CCompanyDlg::Show(const CompanyProfile& profile) {
    ForEachField(Overloaded{
        [&](std::string CompanyProfile::*field, QLineEdit* edit) {
            ShowText(*edit, profile.*field);
        },
        [&](std::string CompanyProfile::*field, CMyComboBox* combo) {
            SelectStored(*combo, profile.*field);
        },
    });
}

CompanyProfile CCompanyDlg::Profile() const {
    CompanyProfile profile;
    ForEachField(Overloaded{
        [&](std::string CompanyProfile::*field, const QLineEdit* edit) {
            // The edit's text is converted back to code page 1250, the encoding Show converted
            // from.
            profile.*field = ToCp1250(edit->text());
        },
        [&](std::string CompanyProfile::*field, const CMyComboBox* combo) {
            profile.*field = SelectedText(*combo);
        },
    });
    return profile;
}

void CCompanyDlg::accept() {
    // The profile is read from the controls at this moment and sent; only a Sent result goes on to
    // close the dialog.
    if (SaveCompanyProfile(Profile(), services_.session) != SendResult::Sent)
        return;  // not saved: the changes stay for the user to shorten or save again
    QDialog::accept();
}

}  // namespace kgl
