#include "store/StoreFile.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AdRecord.h"
#include "store/AdStore.h"
#include "store/AtomicFile.h"
#include "store/Expiry.h"
#include "store/HugePages.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageRecord.h"
#include "store/MessageStore.h"
#include "store/Stamps.h"

namespace kgl {

namespace {

// The most records a section may announce, where the records are kept before they are applied:
// a download carries the store's limit in new ads and as many replacements at the very most, and
// far fewer messages. A larger count comes from no file the program or the service writes, and
// memory must never follow a count from outside. Ads merged as they are read need no bound.
struct SectionLimits {
    int ads;
    int messages;
};
constexpr SectionLimits kKeptRecords{2 * AdStore::kMaxAds, 20000};
constexpr SectionLimits kMergedRecords{std::numeric_limits<int>::max(), kKeptRecords.messages};

// Reads the next line; when its key contains `word` and a line feed ends it, the count it gives.
std::optional<int> ReadSectionCount(LineReader& in, const char* word) {
    std::string line;
    if (!in.ReadLine(line))
        return std::nullopt;
    char key[kLineBuffer];
    char value[kLineBuffer];
    SplitKeyValue(line.c_str(), key, value, '=');
    if (!ContainsWord(key, word))
        return std::nullopt;
    return line.back() == '\n' ? std::optional<int>(std::max(ToInt(value), 0)) : std::nullopt;
}

// Reads both sections, handing the announced ad count and each record to the sink's calls;
// true when nothing was cut off. A section announcing more than its bound is not read.
template <class OnAdCount, class OnAd, class OnMessage>
bool ReadSections(LineReader& in, SectionLimits limits, OnAdCount&& onAdCount, OnAd&& onAd,
                  OnMessage&& onMessage) {
    const std::optional<int> adCount = ReadSectionCount(in, "advs");
    if (adCount.value_or(0) > limits.ads)
        return false;
    onAdCount(adCount.value_or(0));
    for (int i = 0; i < adCount.value_or(0); ++i) {
        ADV ad{};
        const RecordEnd end = ReadAd(in, ad);
        if (end == RecordEnd::NoLines)
            return false;
        onAd(ad);
        if (end != RecordEnd::Closed)
            return false;
    }
    const std::optional<int> messageCount = ReadSectionCount(in, "msgs");
    if (messageCount.value_or(0) > limits.messages)
        return false;
    for (int i = 0; i < messageCount.value_or(0); ++i) {
        KGL_MSG msg{};
        const RecordEnd end = ReadMessage(in, msg);
        if (end == RecordEnd::NoLines)
            return false;
        onMessage(msg);
        if (end != RecordEnd::Closed)
            return false;
    }
    return adCount.has_value() && messageCount.has_value();
}

}  // namespace

void ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs, Prompter& prompter) {
    int dropped = 0;
    ReadSections(
        in, kMergedRecords, [](int) {}, [&](const ADV& ad) { dropped += ads.Merge(ad) ? 0 : 1; },
        [&](const KGL_MSG& msg) { msgs.Append(msg); });
    TellStoreFull(dropped, prompter);
}

StoreSections ReadStoreSections(LineReader& in) {
    StoreSections sections;
    sections.whole = ReadSections(
        in, kKeptRecords,
        // The count comes from outside: it may only spare regrowth, never size memory.
        [&](int count) { sections.ads.reserve(std::min(count, AdStore::kMaxAds + 1)); },
        [&](const ADV& ad) { sections.ads.push_back(ad); },
        [&](const KGL_MSG& msg) { sections.msgs.push_back(msg); });
    return sections;
}

int MergeAds(AdStore& ads, std::span<const ADV> incoming) {
    int dropped = 0;
    for (const ADV& ad : incoming)
        dropped += ads.Merge(ad) ? 0 : 1;
    return dropped;
}

void TellStoreFull(int dropped, Prompter& prompter) {
    if (dropped <= 0)
        return;
    prompter.ShowMessage("Przekroczono limit ogłoszeń.\nLiczba ogłoszeń, których nie zapisano: " +
                             std::to_string(dropped) + ".",
                         "Uwaga", MessageIcon::Exclamation);
}

std::string FormatStoreFile(const AdStore& ads) {
    std::string out;
    // A typical record takes well under 1 KB; one reservation spares most regrowth.
    out.reserve(static_cast<std::size_t>(ads.ads_count()) * 1024 + 32);
    AdviseHugePages(out.data(), out.capacity());
    AppendKeyValue(out, "advs", ads.ads_count());
    for (const ADV& ad : ads.records())
        WriteAd(ad, out);
    return out;
}

bool SaveStoreFile(const std::filesystem::path& dataDir, AdStore& ads, const Clock& clock) {
    const std::string today = TodayStamp(clock);
    ads.RemoveIf([&](const ADV& ad) { return IsExpired(ad, today.c_str()); });
    if (ads.empty())
        return true;
    return WriteFileAtomically(dataDir / "advs.kgl", FormatStoreFile(ads));
}

bool DeleteAdFile(const std::filesystem::path& dataDir, const ADV& ad) {
    std::error_code ignored;
    std::filesystem::remove(dataDir / "advs" / (std::to_string(ad.id) + ".kav"), ignored);
    return true;
}

}  // namespace kgl
