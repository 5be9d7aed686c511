#include "core/adlist/SearchIndex.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/store/AdFields.h"
#include "core/store/AdStore.h"
#include "core/store/Adv.h"
#include "core/store/KeyValue.h"
#include "core/store/PackedAd.h"

namespace kgl {

namespace {

// The index may take a fifth of what the store's records take at their full width.
constexpr std::size_t kBudgetShare = 5;
constexpr const RecordField& kRemarks = FieldNamed(kAdFields, "comment");

void AppendField(std::string& out, std::string_view field) {
    FoldSearchText(field, out);
    out.push_back('\n');
}

// Everything but the remarks; at most about 200 bytes an ad.
constexpr auto kShortTexts = std::to_array<const RecordField*>({
    &FieldNamed(kAdFields, "country_from"),
    &FieldNamed(kAdFields, "state_from"),
    &FieldNamed(kAdFields, "city_from"),
    &FieldNamed(kAdFields, "country_to"),
    &FieldNamed(kAdFields, "state_to"),
    &FieldNamed(kAdFields, "city_to"),
    &FieldNamed(kAdFields, "type"),
    &FieldNamed(kAdFields, "body"),
    &FieldNamed(kAdFields, "login"),
});
constexpr const RecordField& kId = FieldNamed(kAdFields, "id");

// Read where the store holds the ad: no copy of its whole record.
void AppendShortTexts(std::string& out, const PackedAdFields& ad) {
    for (const RecordField* field : kShortTexts)
        AppendField(out, TextOf(ad, *field));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, NumberOf(ad, kId)).ptr;
    AppendField(out, std::string_view(digits, std::size_t(end - digits)));
}

// The first place of `word` in [begin, end), or nullptr. Where SSE2 is there (every x86-64),
// sixteen places are tried at once by their first, second and last byte, and only places where
// all three agree are compared whole: a keystroke scans the whole index, so this is its cost.
const char* FindWord(const char* begin, const char* end, std::string_view word) {
    const std::size_t n = word.size();
    if (n == 0)
        return begin;
    if (std::size_t(end - begin) < n)
        return nullptr;
    if (n == 1)
        return static_cast<const char*>(std::memchr(begin, word[0], std::size_t(end - begin)));
    const char* const stop = end - (n - 1);  // the last place a match can start, plus one
    const char* at = begin;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i second = _mm_set1_epi8(word[1]);
    const __m128i last = _mm_set1_epi8(word[n - 1]);
    for (; stop - at >= 16; at += 16) {
        const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i seconds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi8(firsts, first), _mm_cmpeq_epi8(seconds, second));
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(both, _mm_cmpeq_epi8(lasts, last))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(at + bit + 1, word.data() + 1, n - 2) == 0)
                return at + bit;
            mask &= mask - 1;
        }
    }
#endif
    for (; at < stop; ++at) {
        if (at[0] == word[0] && std::memcmp(at + 1, word.data() + 1, n - 1) == 0)
            return at;
    }
    return nullptr;
}

bool Contains(std::string_view text, std::string_view word) {
    return FindWord(text.data(), text.data() + text.size(), word) != nullptr;
}

// A search in remarks that were not indexed: folds a window as it goes.
bool FoldedContains(std::string_view text, std::string_view word) {
    if (word.size() > text.size())
        return false;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && FoldSearchByte(text[at + i]) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// A bit among 256 for some neighbouring bytes.
unsigned BitOf(uint32_t bytes) {
    return (bytes * 0x9E3779B1U) >> 24;
}

uint32_t Byte(char c) {
    return static_cast<unsigned char>(c);
}

void Set(std::array<uint64_t, 4>& bits, unsigned bit) {
    bits[bit / 64] |= uint64_t{1} << (bit % 64);
}

bool HoldsAllBits(const std::array<uint64_t, 4>& bits, const std::array<uint64_t, 4>& wanted) {
    return ((bits[0] & wanted[0]) ^ wanted[0]) + ((bits[1] & wanted[1]) ^ wanted[1]) +
               ((bits[2] & wanted[2]) ^ wanted[2]) + ((bits[3] & wanted[3]) ^ wanted[3]) ==
           0;
}

}  // namespace

void SearchIndex::Neighbours::Add(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        const uint32_t pair = Byte(text[i - 1]) << 8 | Byte(text[i]);
        Set(pairs, BitOf(pair));
        if (i >= 2)
            Set(triples, BitOf(Byte(text[i - 2]) << 16 | pair));
    }
}

bool SearchIndex::Neighbours::HoldsAll(const Neighbours& wanted) const {
    return HoldsAllBits(pairs, wanted.pairs) && HoldsAllBits(triples, wanted.triples);
}

void SearchIndex::Rebuild(const AdStore& ads) {
    const std::size_t count = std::size_t(ads.ads_count());
    const std::size_t budget = count * sizeof(ADV) / kBudgetShare;
    text_.clear();
    starts_.clear();
    remarksIndexed_.assign(count, false);
    starts_.reserve(count + 1);
    neighbours_.assign(count, Neighbours{});
    // The short texts first, so that the room left for remarks is known before any is taken.
    std::size_t shortBytes = 0;
    std::string scratch;
    for (std::size_t i = 0; i < count; ++i) {
        ads.Prefetch(int(i) + AdStore::kPrefetchDistance);
        scratch.clear();
        AppendShortTexts(scratch, ads.FieldsAt(int(i)));
        shortBytes += scratch.size();
    }
    const std::size_t fixedBytes =
        shortBytes + (count + 1) * sizeof(uint32_t) + count / 8 + count * sizeof(Neighbours);
    std::size_t remarksRoom = budget > fixedBytes ? budget - fixedBytes : 0;
    text_.reserve(shortBytes);
    for (std::size_t i = 0; i < count; ++i) {
        ads.Prefetch(int(i) + AdStore::kPrefetchDistance);
        const PackedAdFields ad = ads.FieldsAt(int(i));
        starts_.push_back(uint32_t(text_.size()));
        AppendShortTexts(text_, ad);
        const std::string_view remarks = TextOf(ad, kRemarks);
        if (remarks.size() + 1 <= remarksRoom) {
            AppendField(text_, remarks);
            remarksRoom -= remarks.size() + 1;
            remarksIndexed_[i] = true;
        } else {
            scratch.clear();
            FoldSearchText(remarks, scratch);
            neighbours_[i].Add(scratch);
        }
        neighbours_[i].Add(std::string_view(text_).substr(starts_.back()));
    }
    starts_.push_back(uint32_t(text_.size()));
    text_.shrink_to_fit();
}

std::string_view SearchIndex::TextsOf(std::size_t ad) const {
    return std::string_view(text_.data() + starts_[ad], starts_[ad + 1] - starts_[ad]);
}

bool SearchIndex::Holds(const AdStore& ads, std::size_t ad, std::string_view word) const {
    return Contains(TextsOf(ad), word) ||
           (!remarksIndexed_[ad] && FoldedContains(ads.TextAt(int(ad), kRemarks), word));
}

std::vector<char> SearchIndex::Find(const AdStore& ads, const SearchWords& words) const {
    const std::size_t count =
        std::min<std::size_t>(std::size_t(size()), std::size_t(ads.ads_count()));
    std::vector<char> found(std::size_t(ads.ads_count()), 0);
    Neighbours wanted;
    for (const std::string& word : words.words())
        wanted.Add(word);
    if (wanted == Neighbours{}) {
        ScanAll(ads, words, found);
        return found;
    }
    for (std::size_t ad = 0; ad < count; ++ad) {
        if (!neighbours_[ad].HoldsAll(wanted))
            continue;
        found[ad] = std::ranges::all_of(
            words.words(), [&](const std::string& word) { return Holds(ads, ad, word); });
    }
    return found;
}

void SearchIndex::ScanAll(const AdStore& ads, const SearchWords& words,
                          std::vector<char>& found) const {
    const std::size_t count = std::min<std::size_t>(std::size_t(size()), found.size());
    if (words.empty()) {
        std::fill(found.begin(), found.begin() + std::ptrdiff_t(count), 1);
        return;
    }
    // The first word is looked for through the whole index at once, which is far quicker than
    // ad by ad; every hit names its ad, and the search goes on after that ad's texts.
    const std::string& first = words.words().front();
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* at = begin;
    std::size_t ad = 0;
    while (const char* hit = FindWord(at, end, first)) {
        // Hits come in order: the ad holding this one is at or after the previous.
        const uint32_t offset = uint32_t(hit - begin);
        while (starts_[ad + 1] <= offset)
            ++ad;
        if (ad < count)
            found[ad] = 1;
        at = begin + starts_[ad + 1];
    }
    for (std::size_t ad = 0; ad < count; ++ad) {
        if (!found[ad] && !remarksIndexed_[ad])
            found[ad] = FoldedContains(ads.TextAt(int(ad), kRemarks), first);
    }
    for (std::size_t w = 1; w < words.words().size(); ++w) {
        for (std::size_t ad = 0; ad < count; ++ad) {
            if (found[ad])
                found[ad] = Holds(ads, ad, words.words()[w]);
        }
    }
}

std::size_t SearchIndex::MemoryBytes() const {
    return text_.capacity() + starts_.capacity() * sizeof(uint32_t) + remarksIndexed_.size() / 8 +
           neighbours_.capacity() * sizeof(Neighbours);
}

std::optional<SearchNarrowing> NarrowBySearch(const SearchIndex& index, const AdStore& ads,
                                              std::string_view typed) {
    const SearchWords words(typed);
    if (words.empty())
        return std::nullopt;
    return SearchNarrowing{std::string(typed), index.Find(ads, words)};
}

}  // namespace kgl
