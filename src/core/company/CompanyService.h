#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/company/CompanyProfile.h"
#include "core/service/SubmitRequest.h"
#include "core/store/DataFiles.h"

namespace kgl {

class ServiceSession;

inline constexpr const char* kCompanyErrorCaption = "Błąd";
inline constexpr const char* kNoCompanyText = "Niestety nie znaleziono klienta w bazie.";
inline constexpr const char* kCompanyDownloadFailedText =
    "Nie udało się pobrać danych firmy z serwera.\r\nSprawdź połączenie z internetem i spróbuj "
    "ponownie.";
// A transfer of the profile that failed, told by its cause (the transport's or the disk's).
[[nodiscard]] std::string CompanyDownloadFailedText(const std::string& cause);
inline constexpr const char* kCompanyTooLongText =
    "Dane firmy są zbyt długie, aby je zapisać.\r\nSkróć niektóre pola i spróbuj ponownie.";
inline constexpr const char* kCompanyNotSavedText =
    "Nie udało się zapisać danych firmy.\r\nSerwer odpowiedział błędem; spróbuj ponownie "
    "później.";

// Downloads the profile of `login` from "company.php" into company.kgl in `dataDir` and reads it.
// Nothing when the account has no profile or the download failed; the user has been told which.
// A copy left from an earlier opening is never read: it is deleted before the download, and a
// profile read in full is deleted after it.
std::optional<CompanyProfile> LoadCompanyProfile(const std::string& login,
                                                 const std::filesystem::path& dataDir,
                                                 ServiceSession& session);

// "edit.company.php?login=..&password=..&fullname=..&...&nip=.." with every value escaped.
std::string BuildCompanyQuery(std::string_view login, std::string_view password,
                              const CompanyProfile& profile);

// Sends the profile to "edit.company.php" as the session's account. A profile too long for one
// request is refused whole rather than cut, which would lose its trailing fields.
[[nodiscard]] SendResult SaveCompanyProfile(const CompanyProfile& profile, ServiceSession& session);

}  // namespace kgl
