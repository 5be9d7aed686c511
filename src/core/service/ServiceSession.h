#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/service/SubmitRequest.h"

namespace kgl {

class Prompter;
class Transport;

// The account the service's scripts are asked for, as Windows-1250 bytes.
struct Credentials {
    std::string login;
    std::string password;
};

// The program's one way to the service: the base address, resolved once at start-up, the
// account of the run, the transport and where its boxes go. Every request goes through here,
// and each returns what it got as a value, so that requests can later run anywhere.
class ServiceSession {
public:
    // Every reply keeps at most this many bytes less one, as the service's scripts expect.
    static constexpr std::size_t kReplyBuffer = 1024;

    ServiceSession(std::string baseUrl, Transport& transport, Prompter& prompter);

    // Ends in '/'; the scripts live under it.
    const std::string& baseUrl() const { return baseUrl_; }
    // The service host for its web pages: the scheme and authority of the base address.
    std::string hostUrl() const;

    const Credentials& credentials() const { return credentials_; }
    // Set by a login the service accepted.
    void SetCredentials(Credentials credentials) { credentials_ = std::move(credentials); }

    Prompter& prompter() const { return prompter_; }

    // Sends base address + script and query. The reply, or nothing when the service could not be
    // reached (the transport has told the user).
    [[nodiscard]] std::optional<std::string> Request(const std::string& scriptAndQuery);

    // Sends what the user wrote (an ad, a message, the company profile), unless the whole address
    // does not fit kMaxRequestUrl: a cut request would lose its trailing values, so the user is
    // told `tooLong` instead. A reply that refuses it is told as `rejected`.
    [[nodiscard]] SendResult Submit(const std::string& scriptAndQuery,
                                    const SubmitNotices& notices);

    // Downloads base address + script and query into `file`, bypassing caches; true when the
    // whole body arrived and took the place of `file`.
    [[nodiscard]] bool Download(const std::string& scriptAndQuery,
                                const std::filesystem::path& file);

private:
    std::string baseUrl_;
    Credentials credentials_;
    Transport& transport_;
    Prompter& prompter_;
};

}  // namespace kgl
