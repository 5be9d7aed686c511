#include "company/CompanyService.h"

#include <system_error>

#include "company/CompanyFields.h"
#include "company/CompanyFile.h"
#include "platform/Prompter.h"
#include "platform/Transport.h"
#include "service/QueryEscape.h"

namespace kgl {

std::optional<CompanyProfile> LoadCompanyProfile(const std::string& login,
                                                 const std::string& baseAddress,
                                                 const std::filesystem::path& dataDir,
                                                 Transport& transport, Prompter& prompter) {
    const std::filesystem::path file = dataDir / kCompanyFile;
    std::error_code error;
    std::filesystem::remove(file, error);
    const bool staleCopyGone = !std::filesystem::exists(file, error) && !error;

    const std::string url = baseAddress + "company.php?login=" + EscapeQueryValue(login);
    if (!staleCopyGone || !transport.DownloadToFile(url, file)) {
        prompter.ShowMessage(kCompanyDownloadFailedText, "", MessageIcon::Error);
        return std::nullopt;
    }

    CompanyReply reply = ReadCompanyFile(file);
    switch (reply.status) {
        case CompanyReply::Status::Unreadable:
            prompter.ShowMessage(kCompanyDownloadFailedText, "", MessageIcon::Error);
            return std::nullopt;
        case CompanyReply::Status::NoProfile:
            // Left on disk; the next opening deletes it before downloading.
            prompter.ShowMessage(kNoCompanyText, kCompanyErrorCaption, MessageIcon::None);
            return std::nullopt;
        case CompanyReply::Status::Loaded:
            break;
    }
    std::filesystem::remove(file, error);
    return reply.profile;
}

std::string BuildCompanyQuery(std::string_view login, std::string_view password,
                              const CompanyProfile& profile) {
    std::string query;
    AppendQueryValue(query, "login", login);
    AppendQueryValue(query, "password", password);
    for (const CompanyField& field : kCompanyFields)
        AppendQueryValue(query, field.key, profile.*field.member);
    return "edit.company.php?" + query;
}

SendResult SaveCompanyProfile(const CompanyProfile& profile, const std::string& login,
                              const std::string& password, const std::string& baseAddress,
                              Transport& transport, Prompter& prompter) {
    return SubmitRequest(baseAddress, BuildCompanyQuery(login, password, profile),
                         {{kCompanyTooLongText, "", MessageIcon::Exclamation},
                          {kCompanyNotSavedText, kCompanyErrorCaption, MessageIcon::Error}},
                         transport, prompter);
}

}  // namespace kgl
