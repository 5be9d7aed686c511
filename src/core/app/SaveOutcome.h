#pragma once

#include <filesystem>
#include <vector>

namespace kgl {

class Prompter;

// What a save could not do. A save that reports nothing here has everything on disk.
struct [[nodiscard]] SaveOutcome {
    // Files of the data directory that could not be written; the old ones stay whole.
    std::vector<std::filesystem::path> unsaved;
    // The secret store refused the password: it is not remembered for the next start.
    bool passwordNotRemembered = false;

    bool ok() const { return unsaved.empty() && !passwordNotRemembered; }
    void Add(const SaveOutcome& other);
};

// Why the data was being saved: after a download the user also learns that nothing is lost,
// since the stamp stayed and the next poll brings the same items again.
enum class SaveReason { Settings, Download };

// Tells the user, in one box, everything the save could not do; nothing when it all worked.
void TellSaveOutcome(const SaveOutcome& outcome, SaveReason reason, Prompter& prompter);

}  // namespace kgl
