/*
 * Pairs each measured benchmark with a floor benchmark and optional limits, then prints one row
 * per pairing showing the ratio and whether its limits hold. MedianCollector gathers per-benchmark
 * times in milliseconds from the reporter and keeps single runs and medians apart, so Figures can
 * prefer a median wherever repetitions produced one. PrintRatioTable takes those figures after the
 * runs and returns false when any pairing is missing or over a limit.
 */
#include "RatioTable.h"

#include <cstdio>

namespace kgl::bench {

std::vector<Pairing> SuitePairings() {
    // Each entry holds the row label, the measured name, the floor name, a ratio limit and a
    // millisecond limit; a limit of 0 is not checked.
    std::vector<Pairing> pairings = {
        {"load advs.kgl", "BM_LoadStore", "BM_LoadStoreFloor", 2, 0},
        {"merge dwd.kgl into the full store", "BM_MergeDownload", "BM_MergeDownloadFloor", 2, 0},
    };
    for (int mode = 1; mode <= 11; ++mode) {
        pairings.push_back({"ShowAds mode " + std::to_string(mode),
                            "BM_ShowAds/" + std::to_string(mode), "BM_ShowAdsFloor", 5, 10});
    }
    pairings.push_back(
        {"filter alert after a download", "BM_FilterMatchNews", "BM_ShowAdsFloor", 0, 0});
    pairings.push_back({"sort arrow on a rebuild", "BM_ShownSort", "BM_ShowAdsFloor", 10, 10});
    for (const char* typed : {"0", "1", "2"}) {
        pairings.push_back({std::string("quick search, keystroke ") + typed,
                            std::string("BM_QuickSearch/") + typed, "BM_ShowAdsFloor", 3, 10});
    }
    for (int column = 0; column < 8; ++column) {
        pairings.push_back({"SortAds column " + std::to_string(column),
                            "BM_SortAds/" + std::to_string(column), "BM_SortAdsFloor", 3, 100});
    }
    pairings.push_back({"save advs.kgl", "BM_SaveStore", "BM_SaveStoreFloor", 1.5, 0});
    // The whole store as CSV for a spreadsheet, measured against the save of the same ads.
    pairings.push_back({"export the full store as CSV", "BM_ExportCsv", "BM_SaveStore", 0, 1000});
    pairings.push_back({"LoadFilters", "BM_LoadFilters", "BM_LoadFiltersFloor", 0, 0});
    pairings.push_back({"SaveFilters", "BM_SaveFilters", "BM_SaveFiltersFloor", 0, 0});
    return pairings;
}

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    // The console output is printed as usual; collecting the figures only adds to it.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!median && run.run_type != Run::RT_Iteration)
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        // Adjusted time is in the run's unit, and dividing by the unit's multiplier gives seconds:
        // 2500 in microseconds becomes 0.0025 s and then 2.5 ms.
        const double ms =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        (median ? medians_ : singles_)[name] = ms;
    }
}

std::map<std::string, double> MedianCollector::Figures() const {
    // A median, where repetitions made one, stands for its runs.
    std::map<std::string, double> figures = singles_;
    for (const auto& [name, ms] : medians_)
        figures[name] = ms;
    return figures;
}

bool PrintRatioTable(std::ostream& out, const std::vector<Pairing>& pairings,
                     const std::map<std::string, double>& medians) {
    bool allMet = true;
    char line[256];
    std::snprintf(line, sizeof line, "%-36s %12s %12s %8s  %-22s %s\n", "figure", "median ms",
                  "floor ms", "ratio", "target", "result");
    out << '\n' << line;
    for (const Pairing& p : pairings) {
        const auto measured = medians.find(p.measured);
        const auto floor = medians.find(p.floor);
        // If either name has no figure, the row prints "not run" and the whole table counts as not
        // met.
        if (measured == medians.end() || floor == medians.end()) {
            std::snprintf(line, sizeof line, "%-36s %12s\n", p.figure.c_str(), "not run");
            out << line;
            allMet = false;
            continue;
        }
        const double ratio = measured->second / floor->second;
        std::string target;
        bool met = true;
        if (p.maxRatio > 0) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "<= %gx", p.maxRatio);  // 2x, 1.5x
            target += limit;
            met = met && ratio <= p.maxRatio;
        }
        if (p.maxMs > 0) {
            // maxMs is shown cut to whole milliseconds but compared unrounded; with maxRatio 2 and
            // maxMs 10 the target reads "<= 2x, < 10 ms".
            target += (target.empty() ? "< " : ", < ") + std::to_string(static_cast<int>(p.maxMs)) +
                      " ms";
            met = met && measured->second < p.maxMs;
        }
        allMet = allMet && met;
        // A row with no limits prints "(reported)" and an empty result, and it can never make the
        // table fail.
        std::snprintf(line, sizeof line, "%-36s %12.3f %12.3f %7.2fx  %-22s %s\n", p.figure.c_str(),
                      measured->second, floor->second, ratio,
                      target.empty() ? "(reported)" : target.c_str(),
                      target.empty() ? "" : (met ? "met" : "MISSED"));
        out << line;
    }
    return allMet;
}

}  // namespace kgl::bench
