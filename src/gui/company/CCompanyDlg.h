#pragma once

#include <QDialog>
#include <string>

#include "core/app/AppData.h"
#include "core/app/Services.h"
#include "core/company/CompanyProfile.h"

class QLineEdit;
class QPushButton;

namespace kgl {

class CMyComboBox;

// "Dane firmy": the profile the service holds for an account, fetched afresh from
// "company.php" at every opening and saved with "Zapisz" through "edit.company.php". Nothing of
// it is kept locally.
//   CCompanyDlg dialog(app, services, app.login, this);
//   dialog.exec();  // closes at once, unshown, when there is no profile to show
class CCompanyDlg : public QDialog {
    Q_OBJECT
public:
    CCompanyDlg(AppData& app, const Services& services, std::string login,
                QWidget* parent = nullptr);

    // Loads the profile and, when there is one, runs the dialog; Rejected at once otherwise.
    int exec() override;

    // The profile as the fields hold it now; a list without a selection gives "".
    CompanyProfile Profile() const;

public Q_SLOTS:
    void accept() override;

private:
    void Show(const CompanyProfile& profile);
    // Calls `visit(profileField, widget)` for every field of the profile with its widget.
    template <class Visit>
    void ForEachField(Visit&& visit) const;

    AppData& app_;
    Services services_;
    std::string login_;

    QLineEdit* editFullname_;
    QLineEdit* editShortname_;
    QLineEdit* editContact_;
    QLineEdit* editPhone_;
    QLineEdit* editMobile_;
    QLineEdit* editFax_;
    QLineEdit* editEmail_;
    QLineEdit* editWww_;
    CMyComboBox* comboCountry_;
    CMyComboBox* comboState_;
    QLineEdit* editZipcode_;
    QLineEdit* editCity_;
    QLineEdit* editStreet_;
    QLineEdit* editNip_;
};

}  // namespace kgl
