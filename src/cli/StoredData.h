#pragma once

#include "core/app/AppData.h"
#include "core/app/DamagedFiles.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"

namespace kgl::cli {

// Loads the data directory as the program's start-up does: settings, stored ads (with the
// start-up sort), stored messages, then the saved filters. A damaged file is told on the
// prompter; the writer keeps its copy.
void LoadStoredData(AppData& app, SecretStore& secrets, Prompter& prompter, DataAccess access);

// The same for commands that only read: the remembered password is never asked for, and the
// core's messages go to `err`.
void LoadStoredDataForReading(AppData& app, std::ostream& err);

}  // namespace kgl::cli
