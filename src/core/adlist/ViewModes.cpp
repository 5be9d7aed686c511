#include "core/adlist/ViewModes.h"

#include <array>

#include "core/adlist/Ownership.h"
#include "core/store/KeyValue.h"

namespace kgl {

namespace {

constexpr std::array<std::string_view, kLastViewMode> kTitles = {
    "Wszystkie pojazdy",
    "Wszystkie ładunki",
    "Wszystkie ogłoszenia",
    "Nowe pojazdy",
    "Nowe ładunki",
    "Nowe ogłoszenia",
    "Pasujące do \"Moich filtrów\"",
    "Moje ogłoszenia",
    "Filtr tymczasowy (tylko nowe)",
    "Filtr tymczasowy",
    "Nowe pasujące do \"Moich filtrów\"",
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

bool IsNewAd(const ADV& ad, const std::string& lastupdate) {
    return std::string_view(lastupdate).starts_with(FieldText(ad.date_download));
}

bool ViewModeSelects(ViewMode mode, const AdStore& ads, int index, ViewModeContext& context) {
    // Filters read only the store's keys, so they go before the tests that read the record.
    const ADV& ad = ads[index];
    switch (mode) {
        case ViewMode::AllVehicles:
            return ad.pl != 'L';
        case ViewMode::AllCargo:
            return ad.pl != 'P';
        case ViewMode::AllAds:
            return true;
        case ViewMode::NewVehicles:
            return IsNewAd(ad, context.lastupdate) && ad.pl != 'L';
        case ViewMode::NewCargo:
            return IsNewAd(ad, context.lastupdate) && ad.pl != 'P';
        case ViewMode::NewAds:
            return IsNewAd(ad, context.lastupdate);
        case ViewMode::MatchingMyFilters:
            return context.my_filters.Matches(index);
        case ViewMode::MyAds:
            return IsListedAsMine(ad, context.login);
        case ViewMode::TempFilterNew:
            return context.temp_filter.Matches(index) && IsNewAd(ad, context.lastupdate);
        case ViewMode::TempFilter:
            return context.temp_filter.Matches(index);
        case ViewMode::NewMatchingMyFilters:
            return context.my_filters.Matches(index) && IsNewAd(ad, context.lastupdate);
    }
    return false;
}

}  // namespace kgl
