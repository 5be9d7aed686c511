#pragma once

#include <filesystem>
#include <string>

#include "store/Adv.h"

namespace kgl {

class AdStore;
class Clock;
class LineReader;
class MessageStore;
class Prompter;

// Reads an ad section ("advs=N", N ad records) and then a message section ("msgs=M", M message
// records) and merges them into the stores: ads by id, messages appended. Counts are only
// upper bounds: the end of the file ends a section.
void ReadStoreFile(LineReader& in, AdStore& ads, MessageStore& msgs, Prompter& prompter);

// The stored form of advs.kgl: "advs=N" and every record in store order.
std::string FormatStoreFile(const AdStore& ads);

// Drops the expired ads (by today's stamp) and, when any ad is left, replaces advs.kgl in the
// data directory. An empty store leaves advs.kgl as it was. False when the write failed.
bool SaveStoreFile(const std::filesystem::path& dataDir, AdStore& ads, const Clock& clock);

// Deletes the ad's file "advs/<id>.kav" in the data directory; true whether or not it was there.
bool DeleteAdFile(const std::filesystem::path& dataDir, const ADV& ad);

}  // namespace kgl
