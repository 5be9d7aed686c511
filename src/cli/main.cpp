#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "cli/Cli.h"
#include "core/app/SystemClock.h"
#include "core/service/ServiceAddress.h"
#include "core/service/SystemTransport.h"
#include "desktop/DataDirectory.h"
#include "desktop/KeychainSecretStore.h"

int main(int argc, char** argv) {
    // The secret store and the data directory lookup are the desktop program's own, on QtCore.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kargolek"));

    const char* serviceUrl = std::getenv("KARGOLEK_SERVICE_URL");
    kgl::SystemClock clock;
    kgl::KeychainSecretStore secrets;
    kgl::cli::CliServices services{
        clock,
        secrets,
        [] { return kgl::MakeSystemTransport(); },
        [] {
            return std::filesystem::path(
                kgl::FindDataDirectory(kgl::CurrentDataDirectoryPlaces()).toStdString());
        },
        kgl::ResolveServiceBaseUrl(serviceUrl != nullptr ? serviceUrl : ""),
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    return kgl::cli::RunCli(args, std::cin, std::cout, std::cerr, services);
}
