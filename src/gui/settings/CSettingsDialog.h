#pragma once

#include <QDialog>

#include "core/app/AccountServices.h"
#include "core/app/AppData.h"
#include "core/platform/Prompter.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kgl {

// "Ustawienia": login, password, "Pamiętaj hasło", "Uruchamiaj ze startem systemu", "Powiadamiaj o
// ogłoszeniach pasujących do filtrów". At start-up it logs in ("OK"); from the main menu it is the
// settings window ("Zapisz"). It ends with OK only after the settings were applied and saved.
class CSettingsDialog : public QDialog {
    Q_OBJECT
public:
    CSettingsDialog(AccountSettings settings, AccountServices& account, Prompter& prompter,
                    bool settingsMode, QWidget* parent = nullptr);

    bool settings_mode() const { return settings_mode_; }

public Q_SLOTS:
    void accept() override;

private:
    // Saves the settings and applies the autostart choice. False when a file could not be
    // written: the dialog then stays open, as typed, to be confirmed again.
    [[nodiscard]] bool SaveAndApply();
    // "Pamiętaj hasło" as the account has it; without a secret store it cannot be ticked, and its
    // tooltip says why.
    void ShowRememberChoice();

    AccountSettings settings_;
    AccountServices& account_;
    Prompter& prompter_;
    bool settings_mode_;
    QLineEdit* editLogin_;
    QLineEdit* editPassword_;
    QCheckBox* checkRemember_;
    QCheckBox* checkStartup_;
    QCheckBox* checkFilterAlerts_;
    QPushButton* buttonOk_;
};

}  // namespace kgl
