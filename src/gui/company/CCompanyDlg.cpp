#include "gui/company/CCompanyDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "core/company/CompanyLists.h"
#include "core/company/CompanyService.h"
#include "desktop/TextCodec.h"
#include "gui/adeditor/CMyComboBox.h"
#include "gui/platform/Captions.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Overloaded.h"

namespace kgl {

namespace {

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
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(Caption(QString::fromUtf8(caption), field), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

void SelectStored(CMyComboBox& combo, const std::string& stored) {
    combo.setCurrentIndex(FindProfileListEntry(combo.Entries(), stored));
}

std::string SelectedText(const CMyComboBox& combo) {
    const std::string* entry = combo.SelectedEntry();
    return entry != nullptr ? *entry : std::string();
}

}  // namespace

CCompanyDlg::CCompanyDlg(AppData& app, const Services& services, std::string login, QWidget* parent)
    : QDialog(parent), app_(app), services_(services), login_(std::move(login)) {
    setObjectName(QStringLiteral("companyDialog"));
    setWindowTitle(QStringLiteral("Dane firmy"));

    const FontUnits units(*this);
    const int fieldWidth = units.X(82);
    // Created in reading order, which is also the tab order.
    editFullname_ = Edit("editFullname", fieldWidth);
    editShortname_ = Edit("editShortname", fieldWidth);
    editContact_ = Edit("editContact", fieldWidth);
    editPhone_ = Edit("editPhone", fieldWidth);
    editMobile_ = Edit("editMobile", fieldWidth);
    editFax_ = Edit("editFax", fieldWidth);
    editEmail_ = Edit("editEmail", fieldWidth);
    editWww_ = Edit("editWww", fieldWidth);
    comboCountry_ = new CMyComboBox;
    comboCountry_->setObjectName(QStringLiteral("comboCountry"));
    comboState_ = new CMyComboBox;
    comboState_->setObjectName(QStringLiteral("comboState"));
    editZipcode_ = Edit("editZipcode", fieldWidth);
    editCity_ = Edit("editCity", fieldWidth);
    editStreet_ = Edit("editStreet", fieldWidth);
    editNip_ = Edit("editNip", fieldWidth);
    comboCountry_->SetEntries(app_.dictionaries.countries());
    comboState_->SetEntries(app_.dictionaries.states());

    QPushButton* buttonSave = Button(QStringLiteral("Zapisz"), "buttonSave");
    buttonSave->setDefault(true);
    // Sending a message and opening the business card belong to other companies' profiles; the
    // user's own has neither.
    QPushButton* buttonMessage = Button(QStringLiteral("Wiadomość"), "buttonMessage");
    QPushButton* buttonCard = Button(QStringLiteral("Wizytówka"), "buttonCard");
    buttonMessage->hide();
    buttonCard->hide();
    QPushButton* buttonClose = Button(QStringLiteral("Zamknij"), "buttonClose");
    connect(buttonSave, &QPushButton::clicked, this, &CCompanyDlg::accept);
    connect(buttonClose, &QPushButton::clicked, this, &CCompanyDlg::reject);

    auto* names = new QGridLayout;
    names->setColumnMinimumWidth(0, units.X(67));
    names->setColumnMinimumWidth(2, units.X(67));
    names->addWidget(Caption(QStringLiteral("&Pełna nazwa firmy"), editFullname_), 0, 0);
    names->addWidget(editFullname_, 0, 1, 1, 3);
    names->addWidget(Caption(QStringLiteral("&Skrócona nazwa firmy"), editShortname_), 1, 0);
    names->addWidget(editShortname_, 1, 1);
    names->addWidget(Caption(QStringLiteral("&Osoba kontaktowa"), editContact_), 1, 2,
                     Qt::AlignRight);
    names->addWidget(editContact_, 1, 3);

    auto* contact = new QGroupBox(QStringLiteral("Kontakt"));
    CaptionedRows(contact, {{"&Telefon", editPhone_},
                            {"Telefon ko&mórkowy", editMobile_},
                            {"&Fax", editFax_},
                            {"&E-mail", editEmail_},
                            {"&WWW", editWww_}});

    auto* address = new QGroupBox(QStringLiteral("Adres"));
    CaptionedRows(address, {{"&Kraj", comboCountry_},
                            {"Wo&jewództwo", comboState_},
                            {"Ko&d", editZipcode_},
                            {"Miejs&cowość", editCity_},
                            {"&Ulica", editStreet_}});

    auto* groups = new QHBoxLayout;
    groups->addWidget(contact, 1);
    groups->addWidget(address, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Caption(QStringLiteral("&NIP"), editNip_));
    bottom->addSpacing(units.X(27));
    bottom->addWidget(editNip_);
    bottom->addStretch(1);
    bottom->addWidget(buttonSave);
    bottom->addWidget(buttonMessage);
    bottom->addWidget(buttonCard);
    bottom->addWidget(buttonClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    resize(units.Pixels(578, 270));
}

int CCompanyDlg::exec() {
    const std::optional<CompanyProfile> profile =
        LoadCompanyProfile(login_, app_.data_dir, services_.session);
    if (!profile)
        return Rejected;
    Show(*profile);
    return QDialog::exec();
}

template <class Visit>
void CCompanyDlg::ForEachField(Visit&& visit) const {
    visit(&CompanyProfile::fullname, editFullname_);
    visit(&CompanyProfile::shortname, editShortname_);
    visit(&CompanyProfile::contact, editContact_);
    visit(&CompanyProfile::phone, editPhone_);
    visit(&CompanyProfile::country, comboCountry_);
    visit(&CompanyProfile::state, comboState_);
    visit(&CompanyProfile::mobile, editMobile_);
    visit(&CompanyProfile::zipcode, editZipcode_);
    visit(&CompanyProfile::fax, editFax_);
    visit(&CompanyProfile::city, editCity_);
    visit(&CompanyProfile::email, editEmail_);
    visit(&CompanyProfile::street, editStreet_);
    visit(&CompanyProfile::www, editWww_);
    visit(&CompanyProfile::nip, editNip_);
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
            profile.*field = ToCp1250(edit->text());
        },
        [&](std::string CompanyProfile::*field, const CMyComboBox* combo) {
            profile.*field = SelectedText(*combo);
        },
    });
    return profile;
}

void CCompanyDlg::accept() {
    if (SaveCompanyProfile(Profile(), services_.session) != SendResult::Sent)
        return;  // not saved: the changes stay for the user to shorten or save again
    QDialog::accept();
}

}  // namespace kgl
