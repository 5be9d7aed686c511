#include "company/CCompanyDlg.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adeditor/CMyComboBox.h"
#include "company/CompanyLists.h"
#include "company/CompanyService.h"
#include "platform/Captions.h"
#include "platform/TextCodec.h"

namespace kgl {

namespace {

constexpr int kFieldWidth = 123;  // 82 dialog units

QLineEdit* Edit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(kFieldWidth);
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

    // Created in reading order, which is also the tab order.
    editFullname_ = Edit("editFullname");
    editShortname_ = Edit("editShortname");
    editContact_ = Edit("editContact");
    editPhone_ = Edit("editPhone");
    editMobile_ = Edit("editMobile");
    editFax_ = Edit("editFax");
    editEmail_ = Edit("editEmail");
    editWww_ = Edit("editWww");
    comboCountry_ = new CMyComboBox;
    comboCountry_->setObjectName(QStringLiteral("comboCountry"));
    comboState_ = new CMyComboBox;
    comboState_->setObjectName(QStringLiteral("comboState"));
    editZipcode_ = Edit("editZipcode");
    editCity_ = Edit("editCity");
    editStreet_ = Edit("editStreet");
    editNip_ = Edit("editNip");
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
    names->setColumnMinimumWidth(0, 100);
    names->setColumnMinimumWidth(2, 100);
    names->addWidget(Caption(QStringLiteral("&Pełna nazwa firmy"), editFullname_), 0, 0);
    names->addWidget(editFullname_, 0, 1, 1, 3);
    names->addWidget(Caption(QStringLiteral("&Skrócona nazwa firmy"), editShortname_), 1, 0);
    names->addWidget(editShortname_, 1, 1);
    names->addWidget(Caption(QStringLiteral("&Osoba kontaktowa"), editContact_), 1, 2,
                     Qt::AlignRight);
    names->addWidget(editContact_, 1, 3);

    auto* contact = new QGroupBox(QStringLiteral("Kontakt"));
    auto* contactRows = new QFormLayout(contact);
    contactRows->addRow(QStringLiteral("&Telefon"), editPhone_);
    contactRows->addRow(QStringLiteral("Telefon ko&mórkowy"), editMobile_);
    contactRows->addRow(QStringLiteral("&Fax"), editFax_);
    contactRows->addRow(QStringLiteral("&E-mail"), editEmail_);
    contactRows->addRow(QStringLiteral("&WWW"), editWww_);

    auto* address = new QGroupBox(QStringLiteral("Adres"));
    auto* addressRows = new QFormLayout(address);
    addressRows->addRow(QStringLiteral("&Kraj"), comboCountry_);
    addressRows->addRow(QStringLiteral("Wo&jewództwo"), comboState_);
    addressRows->addRow(QStringLiteral("Ko&d"), editZipcode_);
    addressRows->addRow(QStringLiteral("Miejs&cowość"), editCity_);
    addressRows->addRow(QStringLiteral("&Ulica"), editStreet_);

    auto* groups = new QHBoxLayout;
    groups->addWidget(contact, 1);
    groups->addWidget(address, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Caption(QStringLiteral("&NIP"), editNip_));
    bottom->addSpacing(40);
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
    resize(578, 270);
}

int CCompanyDlg::exec() {
    const std::optional<CompanyProfile> profile =
        LoadCompanyProfile(login_, app_.data_dir, services_.session);
    if (!profile)
        return Rejected;
    Show(*profile);
    return QDialog::exec();
}

void CCompanyDlg::Show(const CompanyProfile& profile) {
    ShowText(*editFullname_, profile.fullname);
    ShowText(*editShortname_, profile.shortname);
    ShowText(*editContact_, profile.contact);
    ShowText(*editPhone_, profile.phone);
    SelectStored(*comboCountry_, profile.country);
    SelectStored(*comboState_, profile.state);
    ShowText(*editMobile_, profile.mobile);
    ShowText(*editZipcode_, profile.zipcode);
    ShowText(*editFax_, profile.fax);
    ShowText(*editCity_, profile.city);
    ShowText(*editEmail_, profile.email);
    ShowText(*editStreet_, profile.street);
    ShowText(*editWww_, profile.www);
    ShowText(*editNip_, profile.nip);
}

CompanyProfile CCompanyDlg::Profile() const {
    CompanyProfile profile;
    profile.fullname = ToCp1250(editFullname_->text());
    profile.shortname = ToCp1250(editShortname_->text());
    profile.contact = ToCp1250(editContact_->text());
    profile.phone = ToCp1250(editPhone_->text());
    profile.country = SelectedText(*comboCountry_);
    profile.state = SelectedText(*comboState_);
    profile.mobile = ToCp1250(editMobile_->text());
    profile.zipcode = ToCp1250(editZipcode_->text());
    profile.fax = ToCp1250(editFax_->text());
    profile.city = ToCp1250(editCity_->text());
    profile.email = ToCp1250(editEmail_->text());
    profile.street = ToCp1250(editStreet_->text());
    profile.www = ToCp1250(editWww_->text());
    profile.nip = ToCp1250(editNip_->text());
    return profile;
}

void CCompanyDlg::accept() {
    if (SaveCompanyProfile(Profile(), services_.session) != SendResult::Sent)
        return;  // not saved: the changes stay for the user to shorten or save again
    QDialog::accept();
}

}  // namespace kgl
