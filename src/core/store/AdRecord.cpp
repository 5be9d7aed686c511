#include "core/store/AdRecord.h"

#include <string_view>
#include <unordered_map>

#include "core/store/AdFields.h"
#include "core/store/KeyValue.h"
#include "core/store/RecordReader.h"

namespace kgl {

namespace {

constexpr auto kNames = MatchNames(kAdMatchOrder, "koniec");
constexpr int kKoniec = static_cast<int>(kAdMatchOrder.size());

// The names of this list differ in length, first or last letter: hashing those three is enough,
// and far cheaper than hashing every byte of each of a full store's 1.5 million keys.
struct NameHash {
    std::size_t operator()(std::string_view name) const {
        if (name.empty())
            return 0;
        const auto front = static_cast<unsigned char>(name.front());
        const auto back = static_cast<unsigned char>(name.back());
        return name.size() << 16 | std::size_t{front} << 8 | back;
    }
};

// The record rule for this list. The keys the writers produce are whole names; each is looked up
// at once and given the field the rule picks for it, so only other keys pay for the scan.
int MatchAdKey(const char* key) {
    static const auto exact = [] {
        std::unordered_map<std::string_view, int, NameHash> names;
        for (const char* name : kNames)
            names.emplace(name, MatchRecordKey(name, kNames));
        return names;
    }();
    if (const auto it = exact.find(key); it != exact.end())
        return it->second;
    return MatchRecordKey(key, kNames);
}

}  // namespace

RecordEnd ReadAd(LineReader& in, ADV& ad) {
    return ReadRecord(in, MatchAdKey, kKoniec, [&](int field, const char* value) {
        StoreValueOf<kAdMatchOrder>(ad, static_cast<std::size_t>(field), value);
    });
}

void WriteAd(const ADV& ad, std::string& out) {
    AppendRecord<kAdFileOrder>(out, ad);
}

}  // namespace kgl
