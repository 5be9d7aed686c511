#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kgl::sandbox {

struct Options {
    int port = 8080;
    std::string dbPath;  // empty: in memory
    int pollMs = 30000;
    bool banner = true;
    int seedAds = -1;                // -1: no seeding
    int newAdsEvery = 0;             // seconds; 0: no news
    std::string comboPath;           // empty: the source tree's data/combo.kgl
    int throttleBytesPerSecond = 0;  // per connection; 0: as fast as the link goes
    bool compression = true;         // a throttled body gzipped when the client accepts it
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // Polish, for the terminal, when options is empty
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace kgl::sandbox
