#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/store/Adv.h"
#include "core/store/FileError.h"
#include "core/store/Message.h"
#include "core/store/PackedAds.h"

namespace kgl {

class AdStore;
class Clock;
class LineReader;
class MessageStore;
class Prompter;

// The value of a line whose key contains a section's word ("advs", "msgs", "lastupdate").
struct SectionLine {
    std::string value;
    bool endedByLineFeed;
};
// Reads the next line; nothing when the file has ended or the key does not contain `word`.
std::optional<SectionLine> ReadSectionLine(LineReader& in, const char* word);

// Reads an ad section ("advs=N", N ad records) and then a message section ("msgs=M", M message
// records) and merges them into the stores: ads by id, messages appended. Counts are only
// upper bounds: the end of the file ends a section, and a record it cuts is dropped. Ads the full
// store cannot take are told once. True when the file was whole, as IsWholeStoreFile judges,
// except that it may end after its ads (advs.kgl has no message section).
[[nodiscard]] bool ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs,
                                 Prompter& prompter);

// Tells the user that the stored ads in `file` were not whole and only what was whole is loaded.
void TellStoreNotWhole(const std::filesystem::path& file, Prompter& prompter);

// Reads both sections without keeping them: true when nothing of the file was cut off (both
// section lines arrived, and every record they announce with its end line) and no count is
// beyond what any real file holds. A download is applied only after this said yes.
bool IsWholeStoreFile(LineReader& in);

// What reading a download's sections brought, for a merge elsewhere: its ads packed in file
// order and its messages.
struct PackedSections {
    PackedAds ads;
    std::vector<KGL_MSG> msgs;
    bool whole = false;  // the file read as whole as its check found it
};
// Reads the sections without touching any store, so that it may run beside the store's owner;
// the ads are kept packed, at a fraction of the store's record size.
PackedSections PackStoreSections(LineReader& in);

// Whether ads the full store dropped come again.
enum class StoreFullRetry {
    None,          // read from advs.kgl: they are gone
    NextDownload,  // from a download whose stamp was kept: the next download brings them again
};
// Tells the user, in one box, that `dropped` ads did not fit into the store; nothing for 0.
void TellStoreFull(int dropped, StoreFullRetry retry, Prompter& prompter);

// The stored form of advs.kgl: "advs=N" and every record in store order.
std::string FormatStoreFile(const AdStore& ads);

// Drops the ads expired by today's stamp, keeping the order of the rest.
void DropExpiredAds(AdStore& ads, const Clock& clock);

// Drops the expired ads (by today's stamp) and replaces advs.kgl in the data directory (an empty
// store only when it held ads: StoreFileWriter). None, or why the write failed.
[[nodiscard]] FileError SaveStoreFile(const std::filesystem::path& dataDir, AdStore& ads,
                                      const Clock& clock);

// Deletes the ad's file "advs/<id>.kav" in the data directory; true whether or not it was there.
bool DeleteAdFile(const std::filesystem::path& dataDir, const ADV& ad);

}  // namespace kgl
