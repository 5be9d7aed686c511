/*
 * Runs every service request through one session. Fetch hands the transfer to the runner and, once
 * it has ended, updates the outage state. Request and Submit add telling the user about an
 * unreachable service or a refused submission. A counter shared by requests and background
 * downloads keeps the status text up while any transfer runs. Two flags, outage_ and
 * connectionBoxOpen_, decide whether the no-connection box opens.
 */
#include "core/service/ServiceSession.h"

#include <memory>
#include <utility>

#include "core/platform/Prompter.h"
#include "core/platform/StatusSink.h"
#include "core/service/RequestSize.h"
#include "core/service/ServiceAddress.h"

namespace kgl {
namespace {

constexpr const char* kFetchingStatus = "Trwa pobieranie danych z serwera";
constexpr const char* kNoConnectionMessage =
    "Nie można było nawiązać połączenia internetowego!\r\n\r\n";

}  // namespace

ServiceSession::ServiceSession(std::string baseUrl, Transport& transport, Prompter& prompter,
                               StatusSink& status, WorkRunner& runner)
    : baseUrl_(NormalizeBaseUrl(baseUrl)),
      transport_(transport),
      prompter_(prompter),
      status_(status),
      runner_(runner) {}

std::string ServiceSession::hostUrl() const {
    return HostUrlOf(baseUrl_);
}

void ServiceSession::RequestStarted() {
    // Post-increment: only the first of overlapping requests sets the text, e.g. a second one
    // started while one runs leaves it alone.
    if (requestsRunning_++ == 0)
        status_.SetStatusText(kFetchingStatus);
}

void ServiceSession::RequestEnded() {
    // Only the last running transfer to end clears the text.
    if (--requestsRunning_ == 0)
        status_.SetStatusText("");
}

std::optional<std::string> ServiceSession::Request(const std::string& scriptAndQuery,
                                                   WorkRunner::Wait wait) {
    Reply reply = Fetch(scriptAndQuery, wait);
    // Fetch has already set outage_ by now; TellUnreachable reads it to decide whether to open a
    // box.
    if (!reply.text)
        TellUnreachable(reply.failure, wait);
    return std::move(reply.text);
}

ServiceSession::Reply ServiceSession::Fetch(const std::string& scriptAndQuery,
                                            WorkRunner::Wait wait) {
    // The worker gets copies: the caller's thread may start other requests meanwhile.
    std::string reply;
    TransferResult result;
    RequestStarted();
    // The result and reply are read straight after Run, so Run must return only once the transfer
    // has ended.
    runner_.Run(
        [&reply, &result, transport = &transport_, base = baseUrl_, query = scriptAndQuery] {
            result = transport->RequestToBuffer(reply, kReplyBuffer, base, query);
        },
        wait);
    RequestEnded();
    if (!result.ok())
        return {std::nullopt, result.failure};
    // Any successful reply ends the outage, so the next failure opens a box again.
    outage_ = false;
    // The service answers again: the box saying it cannot be reached is no longer true.
    if (connectionBoxOpen_)
        prompter_.CloseStaleMessage();
    return {std::move(reply), {}};
}

void ServiceSession::TellUnreachable(const std::string& failure, WorkRunner::Wait wait) {
    // Only background requests stay silent during an outage. For example, a background failure
    // after an earlier one says nothing, but a Busy request that fails opens the box.
    const bool toldAlready = outage_ && wait == WorkRunner::Wait::Background;
    outage_ = true;
    if (toldAlready || connectionBoxOpen_)
        return;
    // The flag is held across the whole call so that requests finishing meanwhile neither open a
    // second box nor miss closing this one.
    connectionBoxOpen_ = true;
    prompter_.ShowStaleableMessage(kNoConnectionMessage + failure, "", MessageIcon::Error);
    connectionBoxOpen_ = false;
}

SendResult ServiceSession::Submit(const std::string& scriptAndQuery, const SubmitNotices& notices) {
    // The length is checked before anything is sent, so a too-long submission never reaches the
    // service.
    if (!FitsRequestUrl(baseUrl_, scriptAndQuery)) {
        prompter_.ShowMessage(notices.tooLong.text, notices.tooLong.caption, notices.tooLong.icon);
        return SendResult::Refused;
    }
    const std::optional<std::string> reply = Request(scriptAndQuery);
    if (!reply)
        return SendResult::Unreachable;
    // A reply only counts as a refusal when it contains one of the scripts' refusal words; any
    // other reply, even an empty one, is Sent.
    if (IsServiceRefusal(*reply)) {
        const Notice& told = RefusalNotice(*reply, notices);
        prompter_.ShowMessage(told.text, told.caption, told.icon);
        return SendResult::Rejected;
    }
    return SendResult::Sent;
}

TransferResult ServiceSession::Download(const std::string& scriptAndQuery,
                                        const std::filesystem::path& file) {
    TransferProgress progress;
    TransferResult result;
    // A blocking download: nothing watches the local progress, and the result is read once Run
    // returns.
    runner_.Run([&, transport = &transport_, url = baseUrl_ + scriptAndQuery,
                 target = file] { result = transport->DownloadToFile(url, target, progress); },
                WorkRunner::Wait::Busy);
    return result;
}

void ServiceSession::StartDownload(const std::string& scriptAndQuery,
                                   const std::filesystem::path& file,
                                   std::shared_ptr<TransferProgress> progress,
                                   std::function<void(const TransferResult&)> finished) {
    // The result is shared, because Start returns before the transfer ends and both lambdas need
    // it. The finishing lambda captures this, so the session must outlive every started download.
    auto result = std::make_shared<TransferResult>();
    // A download counts among the running transfers, so that the status text stays while any of
    // them runs, whichever ends first.
    RequestStarted();
    runner_.Start([result, progress = std::move(progress), transport = &transport_,
                   url = baseUrl_ + scriptAndQuery,
                   target = file] { *result = transport->DownloadToFile(url, target, *progress); },
                  [this, result, finished = std::move(finished)] {
                      // The counter drops before `finished` runs, so a callback that starts
                      // another transfer sets the status text again.
                      RequestEnded();
                      finished(*result);
                  });
}

}  // namespace kgl
