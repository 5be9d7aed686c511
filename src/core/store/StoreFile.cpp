#include "core/store/StoreFile.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/store/AdRecord.h"
#include "core/store/AdStore.h"
#include "core/store/DataFiles.h"
#include "core/store/Expiry.h"
#include "core/store/HugePages.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageRecord.h"
#include "core/store/MessageStore.h"
#include "core/store/PathText.h"
#include "core/store/Stamps.h"
#include "core/store/StoreFileWriter.h"

namespace kgl {

namespace {

// The most messages a section may announce: messages are kept in memory as they are read, and
// memory must never follow a count from outside. No file the program or the service writes comes
// near it. Ads need no such bound: the store takes at most its limit.
constexpr int kMaxSectionMessages = 20000;

// The head of a section, "advs=N" or "msgs=M", as the next line gives it.
struct SectionHead {
    bool atEnd = false;        // the file had no line left
    std::optional<int> count;  // the count, when the line is the section's and a line feed ends it
};

SectionHead ReadSectionHead(LineReader& in, const char* word) {
    std::string line;
    if (!in.ReadLine(line))
        return {true, std::nullopt};
    char key[kLineBuffer];
    char value[kLineBuffer];
    SplitKeyValue(line.c_str(), key, value, '=');
    if (!ContainsWord(key, word) || line.back() != '\n')
        return {};
    return {false, std::max(ToInt(value), 0)};
}

// A download always carries both sections; advs.kgl as the program writes it has no message
// section.
enum class MessageSection { Required, Optional };

// Reads both sections, handing each record to its sink; true when nothing was cut off. Only
// records read up to their end line are handed on: a record cut by the end of the file is no
// record. A message section announcing more than kMaxSectionMessages is not read.
template <class OnAd, class OnMessage>
bool ReadSections(LineReader& in, MessageSection messages, OnAd&& onAd, OnMessage&& onMessage) {
    const std::optional<int> adCount = ReadSectionHead(in, "advs").count;
    for (int i = 0; i < adCount.value_or(0); ++i) {
        ADV ad{};
        if (ReadAd(in, ad) != RecordEnd::Closed)
            return false;
        onAd(ad);
    }
    const SectionHead messageHead = ReadSectionHead(in, "msgs");
    const int messageCount = messageHead.count.value_or(0);
    if (messageCount > kMaxSectionMessages)
        return false;
    for (int i = 0; i < messageCount; ++i) {
        KGL_MSG msg{};
        if (ReadMessage(in, msg) != RecordEnd::Closed)
            return false;
        onMessage(msg);
    }
    const bool messagesWhole = messageHead.count.has_value() ||
                               (messages == MessageSection::Optional && messageHead.atEnd);
    return adCount.has_value() && messagesWhole;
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

bool ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs, Prompter& prompter) {
    int dropped = 0;
    const bool whole = ReadSections(
        in, MessageSection::Optional, [&](const ADV& ad) { dropped += ads.Merge(ad) ? 0 : 1; },
        [&](const KGL_MSG& msg) { msgs.Append(msg); });
    TellStoreFull(dropped, StoreFullRetry::None, prompter);
    return whole;
}

bool IsWholeStoreFile(LineReader& in) {
    return ReadSections(
        in, MessageSection::Required, [](const ADV&) {}, [](const KGL_MSG&) {});
}

PackedSections PackStoreSections(LineReader& in) {
    PackedSections packed;
    packed.whole = ReadSections(
        in, MessageSection::Required, [&](const ADV& ad) { packed.ads.Append(ad); },
        [&](const KGL_MSG& msg) { packed.msgs.push_back(msg); });
    return packed;
}

void TellStoreNotWhole(const std::filesystem::path& file, Prompter& prompter) {
    prompter.ShowMessage("Plik z zapisanymi ogłoszeniami jest niekompletny albo uszkodzony:\n" +
                             PathText(file) +
                             "\n\nWczytano z niego tylko całe ogłoszenia. Wszystkie ogłoszenia "
                             "zostaną pobrane ponownie przy następnym połączeniu z serwerem.",
                         "Uwaga", MessageIcon::Exclamation);
}

void TellStoreFull(int dropped, StoreFullRetry retry, Prompter& prompter) {
    if (dropped <= 0)
        return;
    std::string text = "Przekroczono limit ogłoszeń.\nLiczba ogłoszeń, których nie zapisano: " +
                       std::to_string(dropped) + ".";
    if (retry == StoreFullRetry::NextDownload)
        text += "\nZostaną pobrane ponownie przy następnym pobieraniu danych.";
    prompter.ShowMessage(text, "Uwaga", MessageIcon::Exclamation);
}

std::string FormatStoreFile(const AdStore& ads) {
    std::string out;
    // A typical record takes well under 1 KB; one reservation spares most regrowth.
    out.reserve(static_cast<std::size_t>(ads.ads_count()) * 1024 + 32);
    AdviseHugePages(out.data(), out.capacity());
    AppendKeyValue(out, "advs", ads.ads_count());
    for (int i = 0; i < ads.ads_count(); ++i)
        WriteAd(ads.FieldsAt(i), out);
    return out;
}

void DropExpiredAds(AdStore& ads, const Clock& clock) {
    const std::string today = TodayStamp(clock);
    ads.RemoveIf([&](int i) { return IsExpiredAt(ads, i, today); });
}

FileError SaveStoreFile(const std::filesystem::path& dataDir, AdStore& ads, const Clock& clock) {
    DropExpiredAds(ads, clock);
    // Slices keep the formatted text small; nothing changes the store in between.
    constexpr int kRecordsPerWrite = 1000;
    StoreFileWriter writer(dataDir);
    while (!writer.WriteSome(ads, kRecordsPerWrite)) {
    }
    return writer.Commit();
}

bool DeleteAdFile(const std::filesystem::path& dataDir, const ADV& ad) {
    std::error_code ignored;
    std::filesystem::remove(dataDir / kAdFilesFolder / (std::to_string(ad.id) + ".kav"), ignored);
    return true;
}

}  // namespace kgl
