#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "AdFactory.h"
#include "ComboValues.h"
#include "Exchange.h"
#include "NewsGenerator.h"
#include "Options.h"
#include "PasswordHash.h"
#include "Seeder.h"
#include "Server.h"

namespace {

// Non-null only while Listen runs, so a signal before the bind or after the return finds nothing
// to stop.
kgl::sandbox::Server* runningServer = nullptr;

void StopOnSignal(int) {
    // httplib's stop() only flips flags and shuts the listening socket down.
    if (runningServer != nullptr) {
        runningServer->Stop();
    }
}

int Run(const kgl::sandbox::Options& options) {
    using namespace kgl::sandbox;
    Exchange exchange(options.dbPath, ServiceSettings{options.pollMs, options.banner});
    const std::string comboPath =
        options.comboPath.empty() ? DefaultComboPath() : options.comboPath;
    // One random seed per run; the generator of new ads gets seed + 1, so its stream differs from
    // the seeder's.
    const auto seed = static_cast<uint32_t>(RandomNumber(0, 0xFFFFFFFF));

    if (options.seedAds >= 0) {
        AdFactory factory(LoadComboValues(comboPath), seed);
        // Seeding runs under the exchange lock, as the scripts' writes do.
        const auto lock = exchange.Lock();
        if (SeedDemoData(exchange, options.seedAds, factory) == SeedOutcome::AlreadyHoldsData) {
            std::cerr << "Baza zawiera już ogłoszenia lub wiadomości: dane przykładowe nie są "
                         "dodawane ponownie.\n";
        }
    }
    std::unique_ptr<NewsGenerator> news;
    if (options.newAdsEvery > 0) {
        news = std::make_unique<NewsGenerator>(exchange,
                                               AdFactory(LoadComboValues(comboPath), seed + 1),
                                               std::chrono::seconds(options.newAdsEvery));
    }

    Server server(exchange, options.throttleBytesPerSecond, options.compression);
    const int port = server.Bind(options.port);
    if (port < 0) {
        std::cerr << "Nie można nasłuchiwać na 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    runningServer = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    const bool ok = server.Listen();
    // Cleared before Run returns, since server is a local about to be destroyed.
    runningServer = nullptr;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = kgl::sandbox::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << parsed.error << "\n\n" << kgl::sandbox::UsageText();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << kgl::sandbox::UsageText();
        return 0;
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& error) {
        std::cerr << "Błąd: " << error.what() << "\n";
        return 1;
    }
}
