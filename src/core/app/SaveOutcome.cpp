#include "core/app/SaveOutcome.h"

#include <string>

#include "core/platform/Prompter.h"

namespace kgl {

void SaveOutcome::Add(const SaveOutcome& other) {
    unsaved.insert(unsaved.end(), other.unsaved.begin(), other.unsaved.end());
    passwordNotRemembered = passwordNotRemembered || other.passwordNotRemembered;
}

void TellSaveOutcome(const SaveOutcome& outcome, SaveReason reason, Prompter& prompter) {
    if (outcome.ok())
        return;
    std::string text;
    if (!outcome.unsaved.empty()) {
        text = "Nie udało się zapisać danych na dysku:\n";
        for (const std::filesystem::path& file : outcome.unsaved)
            text += file.string() + "\n";
        text += "\nSprawdź, czy na dysku jest wolne miejsce i czy katalog danych można zapisywać.";
        if (reason == SaveReason::Download) {
            text +=
                "\nPobrane dane nie przepadły: zostaną pobrane ponownie przy następnym "
                "połączeniu z serwerem.";
        }
    }
    if (outcome.passwordNotRemembered) {
        if (!text.empty())
            text += "\n\n";
        text +=
            "Nie udało się zapamiętać hasła w magazynie haseł systemu. Przy następnym "
            "uruchomieniu trzeba będzie podać hasło ponownie.";
    }
    prompter.ShowMessage(text, "Błąd", MessageIcon::Error);
}

}  // namespace kgl
