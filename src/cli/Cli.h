#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"
#include "core/platform/StatusSink.h"
#include "core/platform/Transport.h"
#include "core/service/TransferBounds.h"

namespace kgl::cli {

// What the terminal tool reaches outside the process; the program gives the real ones, tests
// give fakes.
struct CliServices {
    const Clock& clock;
    // The remembered passwords, for `sync` only; the other commands never touch it.
    SecretStore& secrets;
    // A transport whose downloads keep to `downloadTime`.
    std::function<std::unique_ptr<Transport>(const DownloadTimeLimit& downloadTime)> makeTransport;
    // The data directory the desktop program finds.
    std::function<std::filesystem::path()> defaultDataDirectory;
    // The service's base address, resolved at start-up.
    std::string serviceBaseUrl;
};

// `sync --remember` synced and saved, but the secret store refused the password: a script that
// counts on the next run finding it must notice.
inline constexpr int kExitPasswordNotRemembered = 2;

// Runs one command line (without the program's name). Output in UTF-8; 0 on success, 1 on a
// failure told on `err` in one line, kExitPasswordNotRemembered as said there.
[[nodiscard]] int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                         std::ostream& err, CliServices& services);

}  // namespace kgl::cli
