#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/app/SaveOutcome.h"
#include "core/store/Message.h"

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

// Keeps what a download brought, in an order that a crash or a full disk cannot break: its
// messages in msgs/, then advs.kgl, and only when both are on disk the new stamp in conf.kgl
// (`updatebefore` taking the old one). When anything fails the stamp stays, in memory too, so
// the next poll brings the same items again. No stamp (nil) leaves the stamps as they are.
SaveOutcome SaveDownload(AppData& app, std::span<const KGL_MSG> messages,
                         const std::optional<std::string>& stamp, const Clock& clock);

// Registers the program of the data directory to start with the session, or removes the entry.
void ApplyAutostart(const AppData& app, Autostart& autostart);

}  // namespace kgl
