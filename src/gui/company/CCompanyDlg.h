#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "core/app/Services.h"
#include "core/company/CompanyProfile.h"
#include "core/store/Dictionaries.h"

class QLineEdit;
class QPushButton;

namespace kgl {

class CMyComboBox;

// The dialog's controls that show the profile's fields.
struct CompanyDialogControls {
    QLineEdit* fullname;
    QLineEdit* shortname;
    QLineEdit* contact;
    QLineEdit* phone;
    QLineEdit* mobile;
    QLineEdit* fax;
    QLineEdit* email;
    QLineEdit* www;
    CMyComboBox* country;
    CMyComboBox* state;
    QLineEdit* zipcode;
    QLineEdit* city;
    QLineEdit* street;
    QLineEdit* nip;
};

// "Dane firmy": the profile the service holds for an account, fetched afresh from
// "company.php" at every opening and saved with "Zapisz" through "edit.company.php". Nothing of
// it is kept locally.
//   CCompanyDlg dialog(app.dictionaries, app.data_dir, services, app.login, this);
//   dialog.exec();  // closes at once, unshown, when there is no profile to show
class CCompanyDlg : public QDialog {
    Q_OBJECT
public:
    // The lists offer the dictionaries' countries and states; the downloaded profile passes
    // through a temporary file in `dataDir`.
    CCompanyDlg(const Dictionaries& dictionaries, std::filesystem::path dataDir,
                const Services& services, std::string login, QWidget* parent = nullptr);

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

    std::filesystem::path dataDir_;
    Services services_;
    std::string login_;

    const CompanyDialogControls c_;
};

}  // namespace kgl
