/*
 * Builds ADV records for tests from an AdSpec, where a test names only the fields it checks.
 * MakeAd copies the numbers directly and passes every text through SetText into the record's fixed
 * char arrays. AddAd merges the result into an AdStore.
 */
#pragma once

// Test ads described by the fields a test cares about; every other field is empty or 0.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store/AdStore.h"
#include "core/store/Adv.h"
#include "support/Fakes.h"

namespace kgl::test {

struct AdSpec {
    int32_t id = 0;
    int32_t read = 0;
    char pl = 'L';
    std::string date_to = "20991231000000";
    std::string date_download{};
    std::string country_from{};
    std::string country_to{};
    std::string state_from{};
    std::string state_to{};
    std::string city_from{};
    std::string city_to{};
    std::string type{};
    std::string body{};
    std::string adr{};
    std::string login{};
    int32_t length = 0;
    int32_t capacity = 0;
    int32_t tons = 0;
};

// Copies at most N - 1 characters and always writes the terminator, so a longer text is cut rather
// than overflowing: with N of 4, "abcdef" becomes "abc".
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
    std::size_t size = std::min(text.size(), N - 1);
    std::copy_n(text.data(), size, field);
    field[size] = '\0';
}

inline ADV MakeAd(const AdSpec& spec) {
    // Value-initialized, so every field AdSpec does not set stays zero or an empty string.
    ADV ad{};
    ad.id = spec.id;
    ad.read = spec.read;
    ad.pl = spec.pl;
    SetText(ad.date_to, spec.date_to);
    SetText(ad.date_download, spec.date_download);
    SetText(ad.country_from, spec.country_from);
    SetText(ad.country_to, spec.country_to);
    SetText(ad.state_from, spec.state_from);
    SetText(ad.state_to, spec.state_to);
    SetText(ad.city_from, spec.city_from);
    SetText(ad.city_to, spec.city_to);
    SetText(ad.type, spec.type);
    SetText(ad.body, spec.body);
    SetText(ad.adr, spec.adr);
    SetText(ad.login, spec.login);
    ad.length = spec.length;
    ad.capacity = spec.capacity;
    ad.tons = spec.tons;
    return ad;
}

// Stores the ad as a download would (ids must differ to give separate records).
inline void AddAd(AdStore& store, const AdSpec& spec) {
    RecordingPrompter prompter;
    store.Merge(MakeAd(spec));
}

}  // namespace kgl::test
