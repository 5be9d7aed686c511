/*
 * Fetches and saves the company profile through a ServiceSession. Loading deletes any earlier
 * company file and downloads the reply into its place. It then reads the file with
 * ReadCompanyFile, reports each failure through the session's prompter, and deletes the file once
 * it has been read as Loaded. Saving builds one query from the account's login and password and
 * every profile field in table order, then hands it to Submit with the two messages for refusals.
 */
#include "core/company/CompanyService.h"

#include <system_error>

#include "core/company/CompanyFields.h"
#include "core/company/CompanyFile.h"
#include "core/platform/Prompter.h"
#include "core/service/QueryEscape.h"
#include "core/service/ServiceSession.h"

namespace kgl {

std::string CompanyDownloadFailedText(const std::string& cause) {
    return "Nie udało się pobrać danych firmy z serwera:\r\n" + cause + ".";
}

std::optional<CompanyProfile> LoadCompanyProfile(const std::string& login,
                                                 const std::filesystem::path& dataDir,
                                                 ServiceSession& session) {
    Prompter& prompter = session.prompter();
    const std::filesystem::path file = dataDir / kCompanyFile;
    std::error_code error;
    // The error_code overload keeps a missing file or a failed removal from throwing; the exists
    // check after it decides whether to go on.
    std::filesystem::remove(file, error);
    // A failed exists check counts as the old copy still being there, so no download is tried onto
    // it and the user gets the generic failure text.
    const bool staleCopyGone = !std::filesystem::exists(file, error) && !error;

    if (!staleCopyGone) {
        prompter.ShowMessage(kCompanyDownloadFailedText, "", MessageIcon::Error);
        return std::nullopt;
    }
    const TransferResult downloaded =
        session.Download("company.php?login=" + EscapeQueryValue(login), file);
    if (!downloaded.ok()) {
        prompter.ShowMessage(CompanyDownloadFailedText(downloaded.failure), "", MessageIcon::Error);
        return std::nullopt;
    }

    // Unreadable at this point means the transfer reported success, yet the file could not be
    // opened.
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
    // The removal's outcome is ignored, so the profile is returned even if the file stays; the
    // next load then tries to delete it before downloading.
    std::filesystem::remove(file, error);
    return reply.profile;
}

std::string BuildCompanyQuery(std::string_view login, std::string_view password,
                              const CompanyProfile& profile) {
    std::string query;
    AppendQueryValue(query, "login", login);
    AppendQueryValue(query, "password", password);
    // Login and password come first, then every profile field in kCompanyFields order, each value
    // passing through AppendQueryValue.
    for (const CompanyField& field : kCompanyFields)
        AppendQueryValue(query, field.key, profile.*field.member);
    return "edit.company.php?" + query;
}

SendResult SaveCompanyProfile(const CompanyProfile& profile, ServiceSession& session) {
    const Credentials& account = session.credentials();
    return session.Submit(BuildCompanyQuery(account.login, account.password, profile),
                          {{kCompanyTooLongText, "", MessageIcon::Exclamation},
                           {kCompanyNotSavedText, kCompanyErrorCaption, MessageIcon::Error}});
}

}  // namespace kgl
