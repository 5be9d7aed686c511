#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/filters/Filter.h"
#include "core/store/AdKeys.h"

namespace kgl {

class AdStore;

// Whether any of some filters matches a record of the store, decided from the store's keys: each
// filter's test of a text is taken once per distinct text and then looked up, so a record costs
// a few lookups instead of every filter reading its 2 KB. For one scan: the store and the filters
// must not change while it is in use.
class FilterScan {
public:
    FilterScan(const std::vector<const FILTER*>& filters, const AdStore& store);

    // The same as FILTER::Matches of any of the filters on store[index].
    bool Matches(int index);

private:
    // Up to 63 filters, one bit each; the top bit of a decided text marks it as decided.
    class Group {
    public:
        Group(std::vector<const FILTER*> filters, const AdStore& store);
        bool Matches(const AdKeys& keys);

    private:
        uint64_t Decide(KeyText field, uint32_t id);

        std::vector<const FILTER*> filters_;
        const AdStore& store_;
        std::array<uint64_t, 3> kindMasks_{};  // pl 'P', 'L', anything else
        std::vector<KeyText> testedTexts_;
        // By field and text number; sized at the first match, when the store is what the scan
        // reads.
        std::array<std::vector<uint64_t>, kFilterTextCount> decided_;
        bool sized_ = false;
    };

    const AdStore& store_;
    std::vector<Group> groups_;
};

}  // namespace kgl
