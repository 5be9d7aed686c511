#include "company/CompanyService.h"

#include <system_error>

#include "company/CompanyFile.h"
#include "platform/Prompter.h"
#include "platform/Transport.h"
#include "service/QueryEscape.h"
#include "service/RequestSize.h"

namespace kgl {

namespace {

constexpr std::size_t kReplyBuffer = 1024;

void Append(std::string& query, const char* key, std::string_view value) {
    if (!query.empty())
        query += '&';
    query += key;
    query += '=';
    query += EscapeQueryValue(value);
}

}  // namespace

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
    Append(query, "login", login);
    Append(query, "password", password);
    Append(query, "fullname", profile.fullname);
    Append(query, "shortname", profile.shortname);
    Append(query, "contact", profile.contact);
    Append(query, "phone", profile.phone);
    Append(query, "country", profile.country);
    Append(query, "state", profile.state);
    Append(query, "mobile", profile.mobile);
    Append(query, "zipcode", profile.zipcode);
    Append(query, "fax", profile.fax);
    Append(query, "city", profile.city);
    Append(query, "email", profile.email);
    Append(query, "street", profile.street);
    Append(query, "www", profile.www);
    Append(query, "nip", profile.nip);
    return "edit.company.php?" + query;
}

CompanySaveResult SaveCompanyProfile(const CompanyProfile& profile, const std::string& login,
                                     const std::string& password, const std::string& baseAddress,
                                     Transport& transport, Prompter& prompter) {
    const std::string path = BuildCompanyQuery(login, password, profile);
    if (!FitsRequestUrl(baseAddress, path)) {
        prompter.ShowMessage(kCompanyTooLongText, "", MessageIcon::Exclamation);
        return CompanySaveResult::Refused;
    }
    std::string reply;
    transport.RequestToBuffer(reply, kReplyBuffer, baseAddress, path);
    return CompanySaveResult::Sent;
}

}  // namespace kgl
