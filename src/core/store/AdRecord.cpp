/*
 * Reads and writes ad records as key=value lines. Each function passes the ad's field order to the
 * generic record reader or writers, for a plain ADV and for a packed one alike.
 */
#include "core/store/AdRecord.h"

#include <string_view>

#include "core/store/AdFields.h"
#include "core/store/KeyValue.h"
#include "core/store/PackedAd.h"
#include "core/store/RecordKeyMatcher.h"
#include "core/store/RecordReader.h"

namespace kgl {

namespace {

// ReadRecord is given kKoniec, one past the last field number of kAdMatchOrder, as the number of
// the end key "koniec".
constexpr auto kNames = MatchNames(kAdMatchOrder, "koniec");
constexpr int kKoniec = static_cast<int>(kAdMatchOrder.size());

// advs.kgl and the downloads write an ad's lines in the stored order.
constexpr RecordKeyMatcher kMatchAdKey(kNames, MatchNames(kAdFileOrder, "koniec"));

}  // namespace

RecordEnd ReadAd(LineReader& in, ADV& ad) {
    return ReadRecord(in, kMatchAdKey, kKoniec, [&](int field, std::string_view value) {
        StoreValueOf<kAdMatchOrder>(ad, static_cast<std::size_t>(field), value);
    });
}

// Worked out from the widest form of each field in the stored order, so a buffer of this size
// holds any record WriteAdAt writes.
const std::size_t kMostAdBytes = MostRecordBytes<kAdFileOrder>();

void WriteAd(const ADV& ad, std::string& out) {
    AppendRecord<kAdFileOrder>(out, ad);
}

char* WriteAdAt(const ADV& ad, char* out) {
    return WriteRecord<kAdFileOrder>(out, ad);
}

void WriteAd(const PackedAdFields& ad, std::string& out) {
    AppendRecord<kAdFileOrder>(out, ad);
}

char* WriteAdAt(const PackedAdFields& ad, char* out) {
    return WriteRecord<kAdFileOrder>(out, ad);
}

}  // namespace kgl
