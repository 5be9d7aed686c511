#include "core/adlist/SortRanks.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "core/adlist/Ownership.h"
#include "core/store/AsciiCase.h"

namespace kgl {

namespace {

// Each text's place among the dictionary's texts in the order `compare` (negative, 0, positive)
// gives them, texts that compare equal sharing one place. `compare` must order the texts.
template <class Compare>
std::vector<uint32_t> RanksOf(const TextDictionary& dictionary, Compare compare) {
    std::vector<uint32_t> ids(dictionary.size());
    std::iota(ids.begin(), ids.end(), 0U);
    std::ranges::sort(ids, [&](uint32_t a, uint32_t b) {
        return compare(dictionary.Text(a), dictionary.Text(b)) < 0;
    });
    std::vector<uint32_t> ranks(dictionary.size());
    uint32_t rank = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0 && compare(dictionary.Text(ids[i - 1]), dictionary.Text(ids[i])) != 0)
            ++rank;
        ranks[ids[i]] = rank;
    }
    return ranks;
}

int CompareSignedBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The column of the validity date compares byte by byte as signed values over the second text's
// length: an order only while no date_to is a proper beginning of another. In the order of signed
// bytes such a pair would lie next to each other, so neighbours are all that must be looked at.
std::optional<std::vector<uint32_t>> DateRanks(const TextDictionary& dates) {
    std::vector<uint32_t> ranks = RanksOf(dates, CompareSignedBytes);
    std::vector<uint32_t> byRank(dates.size());
    for (uint32_t id = 0; id < ranks.size(); ++id)
        byRank[ranks[id]] = id;
    for (std::size_t i = 1; i < byRank.size(); ++i) {
        if (dates.Text(byRank[i]).starts_with(dates.Text(byRank[i - 1])))
            return std::nullopt;
    }
    return ranks;
}

std::vector<uint32_t> CaseBlindRanks(const TextDictionary& texts) {
    return RanksOf(texts, CompareIgnoringAsciiCase);
}

uint32_t Text(const AdKeys& keys, KeyText field) {
    return keys.text[static_cast<std::size_t>(field)];
}

// One number per ad from the ranks of one field's texts, or of two fields' (the first deciding).
std::vector<uint64_t> ByRanks(const AdStore& store, KeyText field,
                              const std::vector<uint32_t>& ranks) {
    std::vector<uint64_t> out;
    out.reserve(store.keys().size());
    for (const AdKeys& keys : store.keys())
        out.push_back(ranks[Text(keys, field)]);
    return out;
}

// The country's rank first, then the city's, as one dense number: the sort packs a position
// beside each rank, so a rank must not take more bits than its values need.
std::vector<uint64_t> ByRoute(const AdStore& store, KeyText country, KeyText city) {
    const std::vector<uint32_t> countries = CaseBlindRanks(store.dictionary(country));
    const std::vector<uint32_t> cities = CaseBlindRanks(store.dictionary(city));
    const uint64_t cityRanks = cities.empty() ? 1 : uint64_t{*std::ranges::max_element(cities)} + 1;
    std::vector<uint64_t> out;
    out.reserve(store.keys().size());
    for (const AdKeys& keys : store.keys())
        out.push_back(countries[Text(keys, country)] * cityRanks + cities[Text(keys, city)]);
    return out;
}

std::vector<uint32_t> OwnRanks(const AdStore& store, std::string_view login) {
    const TextDictionary& logins = store.dictionary(KeyText::Login);
    std::vector<uint32_t> own(logins.size());
    for (uint32_t id = 0; id < own.size(); ++id)
        own[id] = IsMarkedOwn(logins.Text(id), login) ? 1 : 0;
    return own;
}

// Vehicles ('P') come after every other kind; two other kinds that differ compare by ownership,
// so with more than one of them the comparison is no order.
std::optional<std::vector<uint64_t>> ByKind(const AdStore& store) {
    std::optional<char> otherKind;
    std::vector<uint64_t> out;
    out.reserve(store.keys().size());
    for (const AdKeys& keys : store.keys()) {
        if (keys.pl != 'P') {
            if (otherKind && *otherKind != keys.pl)
                return std::nullopt;
            otherKind = keys.pl;
        }
        out.push_back(keys.pl == 'P' ? 1 : 0);
    }
    return out;
}

}  // namespace

std::optional<std::vector<uint64_t>> SortRanks(const AdStore& store, int type,
                                               std::string_view login) {
    switch (type) {
        case 0: {
            const auto dates = DateRanks(store.dictionary(KeyText::DateTo));
            if (!dates)
                return std::nullopt;
            return ByRanks(store, KeyText::DateTo, *dates);
        }
        case 1: {
            std::vector<uint64_t> out;
            out.reserve(store.keys().size());
            // Shifted so that the unsigned numbers keep the order of the signed tons.
            for (const AdKeys& keys : store.keys())
                out.push_back(
                    static_cast<uint64_t>(static_cast<int64_t>(keys.tons) + INT32_MAX + 1));
            return out;
        }
        case 2:
            return ByRoute(store, KeyText::CountryFrom, KeyText::CityFrom);
        case 3:
            return ByRoute(store, KeyText::CountryTo, KeyText::CityTo);
        case 4:
            return ByRanks(store, KeyText::Body, CaseBlindRanks(store.dictionary(KeyText::Body)));
        case 5:
            return ByRanks(
                store, KeyText::Type,
                RanksOf(store.dictionary(KeyText::Type),
                        [](std::string_view a, std::string_view b) { return a.compare(b); }));
        case 6:
            return ByKind(store);
        case 7:
            return ByRanks(store, KeyText::Login, OwnRanks(store, login));
        default:
            return std::vector<uint64_t>(store.keys().size(), 0);
    }
}

}  // namespace kgl
