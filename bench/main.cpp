// kargolek_bench: the store-size suite, then the table of every figure beside its floor.
// "--cli=PATH" adds the peak memory of "kargolek-cli list" over the same data.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "BenchFixture.h"
#include "PeakMemory.h"
#include "RatioTable.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The list command at full size may hold the store's records and 30% besides.
bool PrintPeakMemory(const std::string& cli) {
    using namespace kgl;
    const auto& files = bench::Files();
    const long long peak = bench::PeakResidentBytes(
        {cli, "list", "--dir", files.dir.string(), "--today", files.data.today.substr(0, 8)});
    const double records = static_cast<double>(AdStore::kMaxAds) * sizeof(ADV);
    const double limit = 1.3 * records;
    char line[256];
    if (peak < 0) {
        std::snprintf(line, sizeof line, "%-36s %12s\n", "peak memory of kargolek-cli list",
                      "not run");
        std::cout << line;
        return false;
    }
    const bool met = static_cast<double>(peak) <= limit;
    std::snprintf(line, sizeof line, "%-36s %10.1f MB %9.1f MB %7.2fx  %-22s %s\n",
                  "peak memory of kargolek-cli list", static_cast<double>(peak) / kMiB,
                  records / kMiB, static_cast<double>(peak) / records, "<= 1.3x records",
                  met ? "met" : "MISSED");
    std::cout << line << "(the floor of the memory line is the store's record bytes)\n";
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto helperStatus = kgl::bench::RunPeakHelper(argc, argv))
        return *helperStatus;
    std::string cli;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cli=", 6) == 0) {
            cli = argv[i] + 6;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // The data is made before the first benchmark, so that no figure carries its making.
    kgl::bench::Files();
    kgl::bench::MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool met =
        kgl::bench::PrintRatioTable(std::cout, kgl::bench::SuitePairings(), collector.Figures());
    if (!cli.empty())
        met = PrintPeakMemory(cli) && met;
    return met ? 0 : 1;
}
