// advs.kgl and dwd.kgl: the ad section, then the message section, merged into the stores; then
// the filter modes' scan over what was read, held to the filters' own decisions; and the same
// sections kept packed, as a download is read, which must unpack to the records read directly.
// In text mode no record keeps a CR: only a LF ends a line, and no value starts one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/filters/Filter.h"
#include "core/filters/FilterList.h"
#include "core/filters/FilterScan.h"

#include "core/store/AdStore.h"
#include "core/store/LineReader.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

// Short texts, so that fuzzed fields match them now and then.
std::vector<kgl::FILTER> MakeFilters() {
    std::vector<kgl::FILTER> filters(4);
    filters[0].city_from = "a";
    filters[0].tons_min = 1;
    filters[1].country_to = "P";
    filters[1].body = "ab";
    filters[1].vehicles = false;
    filters[2].type = "x";
    filters[2].adr = "T";
    filters[3].state_from = "b";
    filters[3].length_max = 100;
    for (kgl::FILTER& f : filters)
        f.active = true;
    return filters;
}

void CheckFilterScan(const kgl::AdStore& ads) {
    static const std::vector<kgl::FILTER> filters = MakeFilters();
    kgl::FilterScan scan(kgl::ActiveFilters(filters), ads);
    for (int i = 0; i < ads.ads_count(); ++i) {
        const bool expected =
            std::ranges::any_of(filters, [&](const kgl::FILTER& f) { return f.Matches(ads[i]); });
        if (scan.Matches(i) != expected)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const kgl::test::TempDir dir;
    // The store takes room for its whole limit at once; one store emptied between inputs keeps
    // that cost out of every run.
    static kgl::AdStore ads;
    const auto file = dir / "advs.kgl";
    kgl::test::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto mode : {kgl::LineReader::Mode::Text, kgl::LineReader::Mode::Binary}) {
        ads.Clear();
        kgl::MessageStore msgs;
        kgl::test::RecordingPrompter prompter;
        kgl::LineReader in(file, mode);
        (void)kgl::ReadStoreFile(in, ads, msgs, prompter);
        // What was read must also write out again.
        (void)kgl::FormatStoreFile(ads);
        CheckFilterScan(ads);
    }
    static kgl::AdStore direct;
    static kgl::AdStore unpacked;
    direct.Clear();
    unpacked.Clear();
    {
        kgl::MessageStore msgs;
        kgl::test::RecordingPrompter prompter;
        kgl::LineReader in(file, kgl::LineReader::Mode::Text);
        (void)kgl::ReadStoreFile(in, direct, msgs, prompter);
        for (int i = 0; i < msgs.msgs_count(); ++i) {
            if (std::string_view(msgs[i].text).find('\r') != std::string_view::npos)
                std::abort();
        }
    }
    {
        kgl::LineReader in(file, kgl::LineReader::Mode::Text);
        const kgl::PackedSections packed = kgl::PackStoreSections(in);
        kgl::PackedAds::Cursor cursor(packed.ads);
        kgl::ADV ad;
        while (cursor.Next(ad))
            (void)unpacked.Merge(ad);
    }
    const std::string written = kgl::FormatStoreFile(direct);
    if (written != kgl::FormatStoreFile(unpacked) || written.find('\r') != std::string::npos)
        std::abort();
    return 0;
}
