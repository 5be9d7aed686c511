/*
 * Maps mode numbers to modes and titles, and decides whether a mode shows a given ad.
 * ViewModeContext wraps the store's date_download and login dictionaries in TextVerdicts, so the
 * "new" and "mine" tests run once per distinct text. ViewModeSelects then reads only the ad's
 * keys, plus the two filter scans for the filter modes. A context serves one scan, while the
 * dictionaries stay unchanged.
 */
#include "core/adlist/ViewModes.h"

#include <array>

#include "core/adlist/Ownership.h"
#include "core/store/KeyValue.h"

namespace kgl {

namespace {

// Indexed by mode number minus kFirstViewMode, so the order must follow the enum: NewAds (6) takes
// entry 5.
constexpr std::array<std::string_view, kLastViewMode> kTitles = {
    "Wszystkie pojazdy",
    "Wszystkie ładunki",
    "Wszystkie ogłoszenia",
    "Nowe pojazdy",
    "Nowe ładunki",
    "Nowe ogłoszenia",
    "Pasujące do „Moich filtrów”",
    "Moje ogłoszenia",
    "Filtr tymczasowy (tylko nowe)",
    "Filtr tymczasowy",
    "Nowe pasujące do „Moich filtrów”",
};

}  // namespace

std::optional<ViewMode> ViewModeOfNumber(int number) {
    if (number < kFirstViewMode || number > kLastViewMode)
        return std::nullopt;
    return static_cast<ViewMode>(number);
}

std::string_view ViewModeTitle(ViewMode mode) {
    const int number = static_cast<int>(mode);
    // A value no mode names (an unchecked cast) has no title.
    if (number < kFirstViewMode || number > kLastViewMode)
        return "";
    return kTitles[static_cast<std::size_t>(number - kFirstViewMode)];
}

bool IsNewAd(std::string_view dateDownload, std::string_view lastupdate) {
    return lastupdate.starts_with(dateDownload);
}

ViewModeContext::ViewModeContext(const AdStore& ads, const std::string& lastupdate,
                                 const std::string& login, FilterScan& myFilters,
                                 FilterScan& tempFilter)
    : is_new(ads.dictionary(KeyText::DateDownload),
             [&lastupdate](std::string_view dateDownload) {
                 return IsNewAd(dateDownload, lastupdate);
             }),
      is_mine(ads.dictionary(KeyText::Login),
              [&login](std::string_view adLogin) { return IsListedAsMine(adLogin, login); }),
      my_filters(myFilters),
      temp_filter(tempFilter) {}

bool ViewModeSelects(ViewMode mode, const AdStore& ads, int index, ViewModeContext& context) {
    const AdKeys& keys = ads.keys()[static_cast<std::size_t>(index)];
    const auto isNew = [&] {
        return context.is_new(keys.text[static_cast<std::size_t>(KeyText::DateDownload)]);
    };
    switch (mode) {
        case ViewMode::AllVehicles:
            // Only 'L' is excluded, so an ad whose pl is neither 'L' nor 'P' appears in both the
            // vehicle and the cargo modes.
            return keys.pl != 'L';
        case ViewMode::AllCargo:
            return keys.pl != 'P';
        case ViewMode::AllAds:
            return true;
        case ViewMode::NewVehicles:
            return isNew() && keys.pl != 'L';
        case ViewMode::NewCargo:
            return isNew() && keys.pl != 'P';
        case ViewMode::NewAds:
            return isNew();
        case ViewMode::MatchingMyFilters:
            return context.my_filters.Matches(index);
        case ViewMode::MyAds:
            return context.is_mine(keys.text[static_cast<std::size_t>(KeyText::Login)]);
        case ViewMode::TempFilterNew:
            return context.temp_filter.Matches(index) && isNew();
        case ViewMode::TempFilter:
            return context.temp_filter.Matches(index);
        case ViewMode::NewMatchingMyFilters:
            return context.my_filters.Matches(index) && isNew();
    }
    // Reached only for a value that no enumerator names, which selects no ad.
    return false;
}

}  // namespace kgl
