#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/store/FileError.h"

namespace kgl {

class Prompter;

// A file of the data directory that could not be written, and why; the old one stays whole.
struct UnsavedFile {
    std::filesystem::path file;
    FileError cause = FileError::Other;
    bool operator==(const UnsavedFile&) const = default;
};

// Where a password the user asked to remember is kept, when not in the secret store.
enum class PasswordKeeping {
    AsAsked,         // in the secret store, or nothing was to be remembered
    NotRemembered,   // the secret store refused it: the next start asks for it again; news,
                     // not a failure, since the login and everything else are saved
    InSettingsFile,  // the secret store did not take it: it stays in conf.kgl, as an older
                     // version wrote it there, readable by the user alone
};

// What a save could not do. A save that reports nothing here has everything on disk.
struct [[nodiscard]] SaveOutcome {
    std::vector<UnsavedFile> unsaved;
    // Told once per run: a save reports it only the first time it happens in the run.
    PasswordKeeping password = PasswordKeeping::AsAsked;

    bool ok() const { return unsaved.empty(); }
    void Add(const SaveOutcome& other);
};

// Why the data was being saved: after a download the user also learns that nothing is lost,
// since the stamp stayed and the next poll brings the same items again; after the filter
// manager, that the changed filters live on and are written at the next chance.
enum class SaveReason { Settings, Download, Filters };

// The words for where the password is kept; empty when it is kept as asked.
[[nodiscard]] std::string PasswordKeepingText(PasswordKeeping keeping);

// The words for everything the save could not do; empty when it all worked.
[[nodiscard]] std::string SaveOutcomeText(const SaveOutcome& outcome, SaveReason reason);

// Tells the user, in one box, everything the save could not do; nothing when it all worked.
// Where the password is kept, alone, is told as information, not as an error.
void TellSaveOutcome(const SaveOutcome& outcome, SaveReason reason, Prompter& prompter);

}  // namespace kgl
