#include "core/store/StoreFile.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/store/AdRecord.h"
#include "core/store/AdStore.h"
#include "core/store/AtomicFile.h"
#include "core/store/Expiry.h"
#include "core/store/HugePages.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageRecord.h"
#include "core/store/MessageStore.h"
#include "core/store/Stamps.h"

namespace kgl {

namespace {

// The most messages a section may announce: messages are kept in memory as they are read, and
// memory must never follow a count from outside. No file the program or the service writes comes
// near it. Ads need no such bound: the store takes at most its limit.
constexpr int kMaxSectionMessages = 20000;

// Reads the next line; when its key names the section and a line feed ends it, the count it gives.
std::optional<int> ReadSectionCount(LineReader& in, const char* word) {
    const std::optional<SectionLine> line = ReadSectionLine(in, word);
    if (!line || !line->endedByLineFeed)
        return std::nullopt;
    return std::max(ToInt(line->value.c_str()), 0);
}

// Reads both sections, handing each record to its sink; true when nothing was cut off. A message
// section announcing more than kMaxSectionMessages is not read.
template <class OnAd, class OnMessage>
bool ReadSections(LineReader& in, OnAd&& onAd, OnMessage&& onMessage) {
    const std::optional<int> adCount = ReadSectionCount(in, "advs");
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
    if (messageCount.value_or(0) > kMaxSectionMessages)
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

std::optional<SectionLine> ReadSectionLine(LineReader& in, const char* word) {
    std::string line;
    if (!in.ReadLine(line))
        return std::nullopt;
    char key[kLineBuffer];
    char value[kLineBuffer];
    SplitKeyValue(line.c_str(), key, value, '=');
    if (!ContainsWord(key, word))
        return std::nullopt;
    return SectionLine{value, line.back() == '\n'};
}

void ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs, Prompter& prompter) {
    int dropped = 0;
    ReadSections(
        in, [&](const ADV& ad) { dropped += ads.Merge(ad) ? 0 : 1; },
        [&](const KGL_MSG& msg) { msgs.Append(msg); });
    TellStoreFull(dropped, prompter);
}

bool IsWholeStoreFile(LineReader& in) {
    return ReadSections(
        in, [](const ADV&) {}, [](const KGL_MSG&) {});
}

MergedSections MergeStoreSections(LineReader& in, AdStore& ads) {
    MergedSections merged;
    merged.whole = ReadSections(
        in, [&](const ADV& ad) { merged.droppedAds += ads.Merge(ad) ? 0 : 1; },
        [&](const KGL_MSG& msg) { merged.msgs.push_back(msg); });
    return merged;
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

FileError SaveStoreFile(const std::filesystem::path& dataDir, AdStore& ads, const Clock& clock) {
    const std::string today = TodayStamp(clock);
    ads.RemoveIf([&](const ADV& ad) { return IsExpired(ad, today.c_str()); });
    if (ads.empty())
        return FileError::None;
    return WriteFileAtomically(dataDir / "advs.kgl", FormatStoreFile(ads));
}

bool DeleteAdFile(const std::filesystem::path& dataDir, const ADV& ad) {
    std::error_code ignored;
    std::filesystem::remove(dataDir / "advs" / (std::to_string(ad.id) + ".kav"), ignored);
    return true;
}

}  // namespace kgl
