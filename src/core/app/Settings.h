#pragma once

#include "app/SaveOutcome.h"

namespace kgl {

struct AppData;
class Autostart;
class Clock;
class Prompter;
class SecretStore;

// Reads conf.kgl of the data directory into the settings, then the stored ads (sorted by the
// first column) and the stored messages. Returns 1 when conf.kgl was read; 0 when it cannot be
// opened, and then nothing else is loaded either.
int LoadData(AppData& app, SecretStore& secrets, Prompter& prompter);

// Hands a remembered password to the secret store (or forgets every stored one), replaces
// conf.kgl, then drops the expired ads and replaces advs.kgl. When conf.kgl cannot be written
// nothing else happens. A password the secret store refuses is not remembered: `remember` is
// cleared, unless it came from an older conf.kgl, whose "pass" line then stays where it was.
SaveOutcome SaveData(AppData& app, SecretStore& secrets, const Clock& clock);

// Replaces conf.kgl alone: after a download, once everything the new stamp stands for is on
// disk. The secret store is not asked.
[[nodiscard]] bool SaveSettingsFile(const AppData& app);

// Registers the program of the data directory to start with the session, or removes the entry.
void ApplyAutostart(const AppData& app, Autostart& autostart);

}  // namespace kgl
