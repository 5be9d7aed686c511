#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/adeditor/AdForm.h"

namespace kgl {

// What is checked before an ad is sent: the validity dates and the route. Anything else (tons,
// length, the lists' other entries) goes out as typed.

inline constexpr const char* kAdErrorCaption = "Błąd w informacjach";
inline constexpr const char* kEndBeforeStartText =
    "Data końca ważności ogłoszenia nie może być wcześniejsza niż data jego początku.";
inline constexpr const char* kTooLongValidityText =
    "Czas trwania ogłoszenia nie może przekroczyć dwóch lat.";
inline constexpr const char* kEndInPastText =
    "Data ważności \"Do\" już minęła; wybierz dzisiejszy lub późniejszy dzień.";
inline constexpr const char* kNoCountryFromText = "Trasa przejazdu: wybierz kraj \"Od\".";
inline constexpr const char* kNoCountryToText = "Trasa przejazdu: wybierz kraj \"Do\".";
inline constexpr const char* kNoCityFromText = "Trasa przejazdu: wpisz miasto \"Od\".";
inline constexpr const char* kNoCityToText = "Trasa przejazdu: wpisz miasto \"Do\".";

// The fields a problem can lie in, so that the dialog can take the user there.
enum class AdField { DateFrom, DateTo, CountryFrom, CountryTo, CityFrom, CityTo };

struct AdProblem {
    AdField field;
    const char* text;  // one sentence naming the field
};

// Every problem of `form`, in the dialog's reading order; none when it may be sent. `now` is the
// current moment: an ad whose last day is already over would never be listed. Days are local
// and whole, as the list counts them: an ad valid until any time today is still valid.
[[nodiscard]] std::vector<AdProblem> CheckAdForm(const AdForm& form, std::time_t now);

// The problems for one box, a sentence a line (CR LF between them).
[[nodiscard]] std::string AdProblemsText(const std::vector<AdProblem>& problems);

}  // namespace kgl
