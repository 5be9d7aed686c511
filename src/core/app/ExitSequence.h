#pragma once

#include "core/app/SaveOutcome.h"

namespace kgl {

struct AppData;
class Clock;
class SecretStore;

// The end of a run that loaded the stored data: deletes the per-ad files of expired ads, then
// saves the settings and the ad store (which drops those ads), and the filters when they hold
// changes that a failed save left unwritten. Returns what the save could not do.
SaveOutcome RunExitSequence(AppData& app, SecretStore& secrets, const Clock& clock);

}  // namespace kgl
