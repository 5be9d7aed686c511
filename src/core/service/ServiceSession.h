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
    // reached; then the user is told as TellUnreachable says.
    [[nodiscard]] std::optional<std::string> Request(
        const std::string& scriptAndQuery, WorkRunner::Wait wait = WorkRunner::Wait::Busy);

    // What a request brought, its failure not told yet.
    struct Reply {
        std::optional<std::string> text;  // nothing when the service could not be reached
        std::string failure;              // why not, in Polish
    };
    // Request without the telling, for a caller that must finish its own work before a box opens
    // (a box waits for the user, and the program goes on meanwhile).
    [[nodiscard]] Reply Fetch(const std::string& scriptAndQuery, WorkRunner::Wait wait);
    // One word per outage: the box comes when a request fails after the service last answered;
    // later background failures say nothing more until a reply ends the outage. A request the
    // user asked for is always told. Never a second box while one is open.
    void TellUnreachable(const std::string& failure, WorkRunner::Wait wait);
    // The service has failed to answer since its last reply.
    bool outage() const { return outage_; }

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
    bool outage_ = false;
};

}  // namespace kgl
