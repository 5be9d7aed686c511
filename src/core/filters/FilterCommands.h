#pragma once

namespace kgl {

// The main frame's answer when the ads matching the saved filters are asked for and no filter
// is active (UTF-8).
inline constexpr const char* kNoActiveFiltersMessage =
    "Nie można pokazać ogłoszeń pasujących do filtrów, ponieważ nie ma aktywnych filtrów.\r\n"
    "Utwórz i uaktywnij filtry korzystając z polecenia „Zarządzaj filtrami” w menu "
    "„Ogłoszenia”.";

// The filter manager's answer to "Zastosuj do widoku i zamknij" when no filter is active.
inline constexpr const char* kNoActiveFiltersToApplyMessage =
    "Nie można pokazać ogłoszeń pasujących do filtrów, ponieważ nie ma aktywnych filtrów.";

// The filter manager's offer after filters.dat could not be written.
inline constexpr const char* kSaveFiltersAgainQuestion = "Spróbować zapisać filtry ponownie?";

// The filter manager's result codes.
enum FiltersManagerResult {
    kFiltersManagerClosed = 0,
    kFiltersManagerApplied = 1,
    kFiltersManagerCancelled = 2
};

}  // namespace kgl
