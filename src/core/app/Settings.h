#pragma once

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

// Replaces conf.kgl (the password goes only to the secret store, and only when remembered),
// drops the expired ads and replaces advs.kgl. When conf.kgl cannot be written nothing else
// happens. Returns 0.
int SaveData(AppData& app, SecretStore& secrets, const Clock& clock);

// Registers the program of the data directory to start with the session, or removes the entry.
void ApplyAutostart(const AppData& app, Autostart& autostart);

}  // namespace kgl
