#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/Transport.h"
#include "core/platform/WorkRunner.h"
#include "core/service/SubmitRequest.h"

namespace kgl {

class Prompter;
class StatusSink;

// The account the service's scripts are asked for, as Windows-1250 bytes.
struct Credentials {
    std::string login;
    std::string password;
};

// The program's one way to the service: the base address, resolved once at start-up, the
// account of the run, the transport, where its boxes and status text go, and the runner that
// keeps the transfers off the caller's thread. Only the transfer runs elsewhere: what a reply
// changes, and every box, happens on the caller's thread once the transfer has ended.
class ServiceSession {
public:
    // Every reply keeps at most this many bytes less one, as the service's scripts expect.
    static constexpr std::size_t kReplyBuffer = 1024;

    ServiceSession(std::string baseUrl, Transport& transport, Prompter& prompter,
                   StatusSink& status, WorkRunner& runner);

    // Ends in '/'; the scripts live under it.
    const std::string& baseUrl() const { return baseUrl_; }
    // The service host for its web pages: the scheme and authority of the base address.
    std::string hostUrl() const;

    const Credentials& credentials() const { return credentials_; }
    // Set by a login the service accepted.
    void SetCredentials(Credentials credentials) { credentials_ = std::move(credentials); }

    Prompter& prompter() const { return prompter_; }
    WorkRunner& runner() const { return runner_; }

    // Sends base address + script and query. The reply, or nothing when the service could not be
    // reached; then the user has been told, unless the same box is still open from an earlier
    // request: one connection-error box at a time, however many requests fail meanwhile.
    [[nodiscard]] std::optional<std::string> Request(
        const std::string& scriptAndQuery, WorkRunner::Wait wait = WorkRunner::Wait::Busy);

    // Sends what the user wrote (an ad, a message, the company profile), unless the whole address
    // does not fit kMaxRequestUrl: a cut request would lose its trailing values, so the user is
    // told `tooLong` instead. A reply that refuses it is told as `rejected`.
    [[nodiscard]] SendResult Submit(const std::string& scriptAndQuery,
                                    const SubmitNotices& notices);

    // Downloads base address + script and query into `file`, bypassing caches; a success when
    // the whole body arrived and took the place of `file`, else why not. For short bodies the
    // user waits for.
    [[nodiscard]] TransferResult Download(const std::string& scriptAndQuery,
                                          const std::filesystem::path& file);

    // Starts downloading base address + script and query into `file`, reporting to `progress`;
    // `finished` runs on the caller's thread when it ends.
    void StartDownload(const std::string& scriptAndQuery, const std::filesystem::path& file,
                       std::shared_ptr<TransferProgress> progress,
                       std::function<void(const TransferResult&)> finished);

private:
    // The status text shows while at least one request runs.
    void RequestStarted();
    void RequestEnded();

    std::string baseUrl_;
    Credentials credentials_;
    Transport& transport_;
    Prompter& prompter_;
    StatusSink& status_;
    WorkRunner& runner_;
    int requestsRunning_ = 0;
    bool connectionBoxOpen_ = false;
};

}  // namespace kgl
