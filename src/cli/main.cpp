/*
 * Starts the command-line tool. It sets up QtCore and the UTF-8 console, then builds the services:
 * the system clock, the system secret store, a transport factory, the data directory lookup and
 * the service address. It hands the UTF-8 arguments and the standard streams to RunCli and returns
 * its exit code.
 */
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "cli/Cli.h"
#include "cli/SystemConsole.h"
#include "core/app/SystemClock.h"
#include "core/service/ServiceAddress.h"
#include "core/service/SystemTransport.h"
#include "desktop/DataDirectory.h"
#include "desktop/QtPath.h"
#include "desktop/SystemSecretStore.h"

int main(int argc, char** argv) {
    // The secret store and the data directory lookup are the desktop program's own, on QtCore.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kargolek"));
    // Lives until main returns, so everything RunCli prints passes through it.
    const kgl::cli::Utf8Console console;

    // When the variable is unset, an empty string goes to ResolveServiceBaseUrl.
    const char* serviceUrl = std::getenv("KARGOLEK_SERVICE_URL");
    kgl::SystemClock clock;
    const std::unique_ptr<kgl::SecretStore> secrets = kgl::MakeSystemSecretStore();
    kgl::cli::CliServices services{
        clock,
        *secrets,
        [](const kgl::DownloadTimeLimit& downloadTime) {
            // A transport is made on each call, with the fixed connection limits and the download
            // time the command chose.
            return kgl::MakeSystemTransport(kgl::kConnectTimeout, kgl::kRequestTimeout,
                                            kgl::kLowSpeedTime, kgl::kMaxDownloadBytes,
                                            downloadTime);
        },
        [] { return kgl::ToPath(kgl::FindDataDirectory(kgl::CurrentDataDirectoryPlaces())); },
        kgl::ResolveServiceBaseUrl(serviceUrl != nullptr ? serviceUrl : ""),
    };
    // Both platforms' Utf8Arguments skip the program name, so RunCli gets only the arguments.
    const std::vector<std::string> args = kgl::cli::Utf8Arguments(argc, argv);
    return kgl::cli::RunCli(args, std::cin, std::cout, std::cerr, services);
}
