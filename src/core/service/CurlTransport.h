#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Transport.h"

namespace kgl {

class Prompter;
class StatusSink;

// The service reached over libcurl: plain GET, the environment's proxy settings, the HTTP status
// never examined. Every request has a connect and a stall time-out, so a silent server cannot
// freeze the program for good.
class CurlTransport : public Transport {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{30000};
    static constexpr std::chrono::milliseconds kStallTimeout{60000};

    CurlTransport(Prompter& prompter, StatusSink& status,
                  std::chrono::milliseconds connectTimeout = kConnectTimeout,
                  std::chrono::milliseconds stallTimeout = kStallTimeout);

    int RequestToBuffer(std::string& reply, std::size_t bufferSize, const std::string& baseAddress,
                        const std::string& scriptAndQuery) override;

    // The body goes to a temporary file beside `file`, which replaces `file` only once the whole
    // body is in; a failed download leaves `file` as it was.
    bool DownloadToFile(const std::string& url, const std::filesystem::path& file) override;

private:
    Prompter& prompter_;
    StatusSink& status_;
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds stallTimeout_;
};

}  // namespace kgl
