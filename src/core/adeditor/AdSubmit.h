#pragma once

#include <string>

#include <ctime>

#include "core/adeditor/AdCheck.h"
#include "core/adeditor/AdForm.h"
#include "core/service/SubmitRequest.h"

namespace kgl {

class ServiceSession;

// The text the user sees when an ad is too long to send.
inline constexpr const char* kAdTooLargeText =
    "Ogłoszenie jest zbyt długie, aby je wysłać.\r\nSkróć uwagi lub inne pola i spróbuj ponownie.";
// When the service answers that it did not take a new ad, or a change of an ad.
inline constexpr const char* kAdNotAddedText =
    "Nie udało się dodać ogłoszenia.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";
inline constexpr const char* kAdNotChangedText =
    "Nie udało się zmienić ogłoszenia.\r\nSerwer odpowiedział błędem; spróbuj ponownie później.";

// Checks the form (`CheckAdForm` at `now`; every problem in one box) and the request's size, then
// sends the ad to "add.php" as the session's account. Refused: nothing was sent.
[[nodiscard]] SendResult SubmitAd(const AdForm& form, std::time_t now, ServiceSession& session);

}  // namespace kgl
