#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kgl::bench {

// One line of the closing table: a figure, the floor it is measured against, and its targets
// (0: none).
struct Pairing {
    std::string figure;
    std::string measured;  // benchmark name, "BM_ShowAds/3"
    std::string floor;
    double maxRatio = 0;
    double maxMs = 0;
};

// The pairings of the suite and their targets.
std::vector<Pairing> SuitePairings();

// The console output as usual, and the median (or the single run, without repetitions) of every
// benchmark kept for the table.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Milliseconds by benchmark name; absent for a benchmark that did not run.
    std::map<std::string, double> Figures() const;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

// Prints the table; false when a target is missed or a figure is missing.
bool PrintRatioTable(std::ostream& out, const std::vector<Pairing>& pairings,
                     const std::map<std::string, double>& medians);

}  // namespace kgl::bench
