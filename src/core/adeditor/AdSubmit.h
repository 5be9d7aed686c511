#pragma once

#include <string>

#include "core/adeditor/AdForm.h"
#include "core/service/SubmitRequest.h"

namespace kgl {

class ServiceSession;

// The texts the user sees when an ad is refused before sending.
inline constexpr const char* kAdErrorCaption = "Błąd w informacjach";
inline constexpr const char* kEndBeforeStartText =
    "Data końca ważności ogłoszenia nie może być wcześniejsza niż data jego początku.";
inline constexpr const char* kTooLongValidityText =
    "Czas trwania ogłoszenia nie może przekroczyć dwóch lat.";
inline constexpr const char* kAdTooLargeText =
    "Ogłoszenie jest zbyt długie, aby je wysłać.\r\nSkróć uwagi lub inne pola i spróbuj ponownie.";
// When the service answers that it did not take a new ad, or a change of an ad.
inline constexpr const char* kAdNotAddedText =
    "Nie udało się dodać ogłoszenia.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";
inline constexpr const char* kAdNotChangedText =
    "Nie udało się zmienić ogłoszenia.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";

// Checks the validity dates and the request's size, then sends the ad to "add.php" as the
// session's account.
[[nodiscard]] SendResult SubmitAd(const AdForm& form, ServiceSession& session);

}  // namespace kgl
