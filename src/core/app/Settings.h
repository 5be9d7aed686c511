#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/app/DamagedFiles.h"
#include "core/app/SaveOutcome.h"
#include "core/filters/Filter.h"
#include "core/store/Message.h"

namespace kgl {

struct AppData;
struct SavedFilters;
class AdStore;
class Autostart;
class Clock;

// Whether LoadData found settings to start from.
enum class DataLoad : uint8_t {
    Loaded,
    NoSettingsFile,  // conf.kgl cannot be opened: a first start, or a data directory not yet set
};
class Prompter;
class SecretStore;

// Reads conf.kgl of the data directory into the settings, then the stored ads (sorted by the
// first column) and the stored messages. When conf.kgl cannot be opened nothing else is loaded
// either. A damaged conf.kgl (a line without its line end, a NUL byte, more than any conf.kgl
// holds, a number or stamp that no writer writes) is read as far as its lines are whole, less a
// stamp that cannot be one, and told once (TellDamagedFile). An advs.kgl that is not whole is
// loaded as far as it is, told once, and the stamp is cleared so that the next download brings
// every ad again.
[[nodiscard]] DataLoad LoadData(AppData& app, SecretStore& secrets, Prompter& prompter,
                                DataAccess access = DataAccess::Reader);

// Reads filters.dat into the filter list as start-up does: a file that is not a whole filters.dat
// is read as far as its records are whole and told once (TellDamagedFile).
void LoadSavedFilters(const std::filesystem::path& dataDir, std::vector<FILTER>& filters,
                      DataAccess access, Prompter& prompter);

// Hands a remembered password to the secret store (or forgets every stored one), replaces
// conf.kgl, then drops the expired ads and replaces advs.kgl. When conf.kgl cannot be written
// nothing else happens. A password the secret store refuses is not remembered: `remember` is
// cleared, unless it came from an older conf.kgl, whose "pass" line then stays where it was.
// Where the password ends up, when not in the secret store, is reported once per run.
SaveOutcome SaveData(AppData& app, SecretStore& secrets, const Clock& clock);

// What a download brought is kept in an order that a crash or a full disk cannot break: its
// messages in msgs/ (here), then advs.kgl, and only when both are on disk the new stamp in
// conf.kgl (SaveNewStamp). This needs nothing but its arguments, so it may run away from the
// thread that owns the application data. Stops at the first message file that fails.
SaveOutcome SaveMessageFiles(const std::filesystem::path& dataDir,
                             std::span<const KGL_MSG> messages);

// Replaces conf.kgl with `stamp` as the last download's (`updatebefore` taking the old one). When
// that fails the stamps stay, in memory too, so the next poll brings the same items again. A
// password that stays in the file is reported once per run.
SaveOutcome SaveNewStamp(AppData& app, const std::string& stamp);

// Writes the filter list to filters.dat; `unsaved` says afterwards whether the file lacks any
// of it.
SaveOutcome SaveFilterChanges(const SavedFilters& saved);

// Registers the program of the data directory to start with the session, or removes the entry.
void ApplyAutostart(const AppData& app, Autostart& autostart);

}  // namespace kgl
