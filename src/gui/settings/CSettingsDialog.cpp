/*
 * Builds a fixed-size dialog that edits its own copy of the account settings. On confirm it either
 * saves the check-box choices alone or first logs in with the typed credentials. The constructor
 * fills the widgets from that copy, accept reads them back, and SaveAndApply saves through the
 * account services, reports the outcome and applies autostart. The dialog closes with OK only
 * after any login it needed succeeded and the save left nothing unsaved; otherwise it stays open
 * with what was typed.
 */
#include "gui/settings/CSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app/Login.h"
#include "desktop/TextCodec.h"
#include "gui/platform/DialogFlags.h"
#include "gui/platform/FontUnits.h"

namespace kgl {

// The dialog keeps its own copy of the settings; account and prompter are held by reference, so
// they must outlive the dialog.
CSettingsDialog::CSettingsDialog(AccountSettings settings, AccountServices& account,
                                 Prompter& prompter, bool settingsMode, QWidget* parent)
    : QDialog(parent, kFixedSizeDialogFlags),
      settings_(settings),
      account_(account),
      prompter_(prompter),
      settings_mode_(settingsMode) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("Ustawienia"));

    editLogin_ = new QLineEdit;
    editLogin_->setObjectName(QStringLiteral("editLogin"));
    editPassword_ = new QLineEdit;
    editPassword_->setObjectName(QStringLiteral("editPassword"));
    editPassword_->setEchoMode(QLineEdit::Password);
    checkRemember_ = new QCheckBox(QStringLiteral("Pamiętaj hasło"));
    checkRemember_->setObjectName(QStringLiteral("checkRemember"));
    checkStartup_ = new QCheckBox(QStringLiteral("Uruchamiaj ze startem systemu"));
    checkStartup_->setObjectName(QStringLiteral("checkStartup"));
    checkFilterAlerts_ =
        new QCheckBox(QStringLiteral("Powiadamiaj o ogłoszeniach pasujących do filtrów"));
    checkFilterAlerts_->setObjectName(QStringLiteral("checkFilterAlerts"));
    // Both modes use the same confirm button; only its label tells the settings window
    // (settingsMode true) from the start-up login.
    buttonOk_ = new QPushButton(settingsMode ? QStringLiteral("Zapisz") : QStringLiteral("OK"));
    buttonOk_->setObjectName(QStringLiteral("buttonOk"));
    buttonOk_->setDefault(true);
    auto* buttonClose = new QPushButton(QStringLiteral("Zamknij"));
    buttonClose->setObjectName(QStringLiteral("buttonClose"));
    const FontUnits units(*this);
    for (QPushButton* button : {buttonOk_, buttonClose})
        button->setMinimumWidth(units.X(50));
    for (QLineEdit* edit : {editLogin_, editPassword_})
        edit->setFixedWidth(units.X(87));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    // The ampersand together with the buddy lets Alt+L move focus to the login edit; Alt+H does
    // the same for the password.
    auto* labelLogin = new QLabel(QStringLiteral("&Login"));
    labelLogin->setBuddy(editLogin_);
    auto* labelPassword = new QLabel(QStringLiteral("&Hasło"));
    labelPassword->setBuddy(editPassword_);
    grid->addWidget(labelLogin, 0, 0);
    grid->addWidget(editLogin_, 0, 1);
    grid->addWidget(labelPassword, 1, 0);
    grid->addWidget(editPassword_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonOk_);
    buttons->addStretch();
    buttons->addWidget(buttonClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 10);
    layout->addLayout(grid);
    layout->addWidget(checkRemember_);
    layout->addWidget(checkStartup_);
    layout->addWidget(checkFilterAlerts_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttonOk_, &QPushButton::clicked, this, &CSettingsDialog::accept);
    connect(buttonClose, &QPushButton::clicked, this, &QDialog::reject);

    // The remember box is set from settings_ before the edits are filled, and it may come out
    // disabled when the secret store refused.
    ShowRememberChoice();
    checkStartup_->setChecked(settings_.startup != 0);
    checkFilterAlerts_->setChecked(settings_.filter_alerts != 0);
    editLogin_->setText(FromCp1250(settings_.login));
    editPassword_->setText(FromCp1250(settings_.password));
    // With the login known, the password is what is left to type.
    if (!editLogin_->text().isEmpty() && editPassword_->text().isEmpty())
        editPassword_->setFocus();
}

void CSettingsDialog::accept() {
    // Both credentials go back through ToCp1250, the reverse of the FromCp1250 used to fill the
    // edits, and then through TrimmedCredential.
    const std::string login = TrimmedCredential(ToCp1250(editLogin_->text()));
    const std::string password = TrimmedCredential(ToCp1250(editPassword_->text()));
    const bool remember = checkRemember_->isChecked();
    const bool startup = checkStartup_->isChecked();
    const bool filterAlerts = checkFilterAlerts_->isChecked();

    // Settings only: the account stays as it is and the service is not asked.
    if (settings_mode_ && !remember) {
        // In this branch the typed login and password are ignored: settings_ keeps the stored
        // ones, and remember is cleared even if it was set before.
        settings_.remember = 0;
        settings_.startup = startup ? 1 : 0;
        settings_.filter_alerts = filterAlerts ? 1 : 0;
        if (SaveAndApply())
            QDialog::accept();
        return;
    }
    // LogIn receives the account check as a callback, so the service is asked only through
    // AccountServices::CheckAccount.
    const LoginResult result = LogIn(
        login, password,
        [&](const std::string& l, const std::string& p) { return account_.CheckAccount(l, p); });
    // On any result other than LoggedIn the message is shown and the dialog stays open with the
    // typed values, with settings_ untouched.
    if (result != LoginResult::LoggedIn) {
        TellLogin(result, LoginPlace::SettingsDialog, prompter_);
        return;
    }
    // The credentials are stored only after a successful login, cut by CutToTextCapacity to what
    // the settings can hold.
    settings_.login = CutToTextCapacity(login);
    settings_.password = CutToTextCapacity(password);
    settings_.remember = remember ? 1 : 0;
    settings_.startup = startup ? 1 : 0;
    settings_.filter_alerts = filterAlerts ? 1 : 0;
    if (SaveAndApply())
        QDialog::accept();
}

bool CSettingsDialog::SaveAndApply() {
    // The outcome is always reported, and autostart is applied even when some files stayed
    // unsaved; only the return value depends on outcome.unsaved.
    const SaveOutcome outcome = account_.SaveData();
    TellSaveOutcome(outcome, SaveReason::Settings, prompter_);
    // Refreshes the remember box from settings_ after the save.
    ShowRememberChoice();
    account_.ApplyAutostart();
    return outcome.unsaved.empty();
}

void CSettingsDialog::ShowRememberChoice() {
    // A password the secret store refused is not remembered, and the box no longer claims it is.
    checkRemember_->setChecked(settings_.remember != 0);
    // A password an older conf.kgl keeps stays remembered there, and the box may stay ticked.
    if (!settings_.secret_store_refused || settings_.remember != 0)
        return;
    // Reached only when the store refused and remember is 0; with remember 1 the function returned
    // above, and the box stays enabled.
    checkRemember_->setEnabled(false);
    checkRemember_->setToolTip(
        QStringLiteral("Magazyn haseł systemu jest niedostępny, więc hasła nie można zapamiętać. "
                       "Login jest zapisany; przy uruchomieniu program poprosi tylko o hasło."));
}

}  // namespace kgl
