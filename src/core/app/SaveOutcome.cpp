/*
 * Merges save outcomes and turns them into one message: Add appends another save's unsaved files
 * and takes over its password news, SaveOutcomeText lists each failed file, adds hints chosen by
 * cause and reason, then the password news, and TellSaveOutcome shows the result with an error
 * caption only when a file failed.
 */
#include "core/app/SaveOutcome.h"

#include <algorithm>

#include "core/platform/Prompter.h"

namespace kgl {

void SaveOutcome::Add(const SaveOutcome& other) {
    unsaved.insert(unsaved.end(), other.unsaved.begin(), other.unsaved.end());
    // AsAsked carries no news, so it never overwrites news already gathered: merging AsAsked into
    // NotRemembered keeps NotRemembered, while a later InSettingsFile replaces it.
    if (other.password != PasswordKeeping::AsAsked)
        password = other.password;
}

std::string PasswordKeepingText(PasswordKeeping keeping) {
    switch (keeping) {
        case PasswordKeeping::AsAsked:
            break;
        case PasswordKeeping::NotRemembered:
            return "Nie udało się zapamiętać hasła: magazyn haseł systemu jest niedostępny. Login "
                   "jest zapisany; przy następnym uruchomieniu program poprosi tylko o hasło.";
        case PasswordKeeping::InSettingsFile:
            return "Hasło zapisane przez wcześniejszą wersję programu pozostaje jawnym tekstem w "
                   "pliku conf.kgl w katalogu danych (odczytać go może tylko Twoje konto), "
                   "ponieważ magazyn haseł systemu jeszcze go nie przejął. Program przeniesie "
                   "hasło do magazynu haseł przy zapisie ustawień, gdy magazyn będzie dostępny. "
                   "Aby usunąć hasło z pliku, wyłącz „Pamiętaj hasło” w ustawieniach.";
    }
    return {};
}

std::string SaveOutcomeText(const SaveOutcome& outcome, SaveReason reason) {
    std::string text;
    if (!outcome.unsaved.empty()) {
        text = "Nie udało się zapisać danych na dysku:\n";
        for (const UnsavedFile& unsaved : outcome.unsaved)
            text += DescribeFileError(unsaved.file, unsaved.cause) + "\n";
        // The cause names what to mend; only an unknown one needs the usual suspects.
        const bool causeUnknown = std::any_of(
            outcome.unsaved.begin(), outcome.unsaved.end(),
            [](const UnsavedFile& unsaved) { return unsaved.cause == FileError::Other; });
        if (causeUnknown) {
            text +=
                "\nSprawdź, czy na dysku jest wolne miejsce i czy katalog danych można "
                "zapisywać.";
        }
        // Only Download and Filters add a reassurance; Settings adds none.
        if (reason == SaveReason::Download) {
            text +=
                "\nPobrane dane nie przepadły: zostaną pobrane ponownie przy następnym "
                "połączeniu z serwerem.";
        } else if (reason == SaveReason::Filters) {
            text +=
                "\nZmienione filtry są zachowane w programie: zostaną zapisane przy następnym "
                "zamknięciu okna „Moje filtry” albo przy zamknięciu programu.";
        }
    }
    const std::string password = PasswordKeepingText(outcome.password);
    // Password news may stand alone with no failed file before it; the blank line is added only
    // when both are present.
    if (!password.empty()) {
        if (!text.empty())
            text += "\n\n";
        text += password;
    }
    return text;
}

void TellSaveOutcome(const SaveOutcome& outcome, SaveReason reason, Prompter& prompter) {
    const std::string text = SaveOutcomeText(outcome, reason);
    if (text.empty())
        return;
    // When every file was written but there is password news, the box gets an empty caption and
    // the information icon.
    const bool failed = !outcome.ok();
    prompter.ShowMessage(text, failed ? "Błąd" : "",
                         failed ? MessageIcon::Error : MessageIcon::Information);
}

}  // namespace kgl
