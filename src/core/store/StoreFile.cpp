#include "store/StoreFile.h"

#include <string>

#include "platform/Clock.h"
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

// Reads the next line and, when its key contains `word`, returns the count it gives.
int ReadSectionCount(LineReader& in, const char* word) {
    std::string line;
    in.ReadLine(line);
    char key[kLineBuffer];
    char value[kLineBuffer];
    SplitKeyValue(line.c_str(), key, value, '=');
    return ContainsWord(key, word) ? ToInt(value) : 0;
}

}  // namespace

void ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs, Prompter& prompter) {
    const int adCount = ReadSectionCount(in, "advs");
    for (int i = 0; i < adCount; ++i) {
        ADV ad{};
        if (!ReadAd(in, ad))
            break;
        ads.Merge(ad, prompter);
    }
    const int messageCount = ReadSectionCount(in, "msgs");
    for (int i = 0; i < messageCount; ++i) {
        KGL_MSG msg{};
        if (!ReadMessage(in, msg))
            break;
        msgs.Append(msg);
    }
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
