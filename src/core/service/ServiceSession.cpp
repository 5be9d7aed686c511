#include "core/service/ServiceSession.h"

#include "core/platform/Prompter.h"
#include "core/platform/Transport.h"
#include "core/service/RequestSize.h"
#include "core/service/ServiceAddress.h"

namespace kgl {

ServiceSession::ServiceSession(std::string baseUrl, Transport& transport, Prompter& prompter)
    : baseUrl_(NormalizeBaseUrl(baseUrl)), transport_(transport), prompter_(prompter) {}

std::string ServiceSession::hostUrl() const {
    return HostUrlOf(baseUrl_);
}

std::optional<std::string> ServiceSession::Request(const std::string& scriptAndQuery) {
    std::string reply;
    if (transport_.RequestToBuffer(reply, kReplyBuffer, baseUrl_, scriptAndQuery) != 0)
        return std::nullopt;
    return reply;
}

SendResult ServiceSession::Submit(const std::string& scriptAndQuery, const SubmitNotices& notices) {
    if (!FitsRequestUrl(baseUrl_, scriptAndQuery)) {
        prompter_.ShowMessage(notices.tooLong.text, notices.tooLong.caption, notices.tooLong.icon);
        return SendResult::Refused;
    }
    const std::optional<std::string> reply = Request(scriptAndQuery);
    if (!reply)
        return SendResult::Unreachable;
    if (IsServiceRefusal(*reply)) {
        prompter_.ShowMessage(notices.rejected.text, notices.rejected.caption,
                              notices.rejected.icon);
        return SendResult::Rejected;
    }
    return SendResult::Sent;
}

bool ServiceSession::Download(const std::string& scriptAndQuery,
                              const std::filesystem::path& file) {
    return transport_.DownloadToFile(baseUrl_ + scriptAndQuery, file);
}

}  // namespace kgl
