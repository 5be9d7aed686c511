#pragma once

#include <cstddef>
#include <string>

#include "core/store/Adv.h"
#include "core/store/PackedAd.h"
#include "core/store/RecordReader.h"

namespace kgl {

// Reads one ad record from the reader's position into `ad` (fields the record does not name keep
// their values) up to "koniec" or the end of the file.
RecordEnd ReadAd(LineReader& in, ADV& ad);

// Appends the record as key=value lines in the stored order, then "koniec=1".
void WriteAd(const ADV& ad, std::string& out);

// The most bytes WriteAd writes for one record.
extern const std::size_t kMostAdBytes;
// The same lines written at `out`, which has room for kMostAdBytes; returns their end.
char* WriteAdAt(const ADV& ad, char* out);

// The same of an ad as the store keeps it, packed: the same lines without unpacking it first.
void WriteAd(const PackedAdFields& ad, std::string& out);
char* WriteAdAt(const PackedAdFields& ad, char* out);

}  // namespace kgl
