#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/adeditor/AdForm.h"

namespace kgl {

// What is checked before an ad is sent: the validity dates, the route and the measures. Anything
// else (the lists' other entries, the payment, the remarks) goes out as typed.

inline constexpr const char* kAdErrorCaption = "Błąd w informacjach";
inline constexpr const char* kEndBeforeStartText =
    "Data końca ważności ogłoszenia nie może być wcześniejsza niż data jego początku.";
inline constexpr const char* kTooLongValidityText =
    "Czas trwania ogłoszenia nie może przekroczyć dwóch lat.";
inline constexpr const char* kEndInPastText =
    "Data ważności „Do” już minęła; wybierz dzisiejszy lub późniejszy dzień.";
inline constexpr const char* kNoCountryFromText = "Trasa przejazdu: wybierz kraj „Od”.";
inline constexpr const char* kNoCountryToText = "Trasa przejazdu: wybierz kraj „Do”.";
inline constexpr const char* kNoCityFromText = "Trasa przejazdu: wpisz miasto „Od”.";
inline constexpr const char* kNoCityToText = "Trasa przejazdu: wpisz miasto „Do”.";
inline constexpr const char* kTonsNotWholeText =
    "Cechy pojazdu: „Tony” przyjmują tylko liczbę całkowitą, bez przecinka (np. 24).";
inline constexpr const char* kLengthNotWholeText =
    "Cechy pojazdu: „Długość” przyjmuje tylko liczbę całkowitą, bez przecinka (np. 14).";
inline constexpr const char* kCapacityNotWholeText =
    "Cechy pojazdu: „Objętość” przyjmuje tylko liczbę całkowitą, bez przecinka (np. 90).";

// The fields a problem can lie in, so that the dialog can take the user there.
enum class AdField {
    DateFrom,
    DateTo,
    CountryFrom,
    CountryTo,
    CityFrom,
    CityTo,
    Tons,
    Length,
    Capacity
};

struct AdProblem {
    AdField field;
    const char* text;  // one sentence naming the field
};

// Every problem of `form`, in the dialog's reading order; none when it may be sent. `now` is the
// current moment: an ad whose last day is already over would never be listed. Days are local
// and whole, as the list counts them: an ad valid until any time today is still valid. A vehicle
// may be offered in any direction, so its destination city may stay empty; a cargo goes
// somewhere. The service keeps tons, length and capacity as whole numbers: each is empty or
// digits alone, so that nothing typed is cut short on the way.
[[nodiscard]] std::vector<AdProblem> CheckAdForm(const AdForm& form, std::time_t now);

// The problems for one box, a sentence a line (CR LF between them).
[[nodiscard]] std::string AdProblemsText(const std::vector<AdProblem>& problems);

}  // namespace kgl
