#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kgl {

// How a transfer ended. A failure carries what the user is told: a Polish description of the
// cause and the transport's code, kept for support ("Nie można połączyć się z serwerem (7)").
struct TransferResult {
    std::string failure;
    bool cancelled = false;

    bool ok() const { return failure.empty() && !cancelled; }
};

// A download's progress, written by the transfer on whatever thread runs it and read by whoever
// shows it; setting `cancel` ends the transfer soon after, leaving the target file as it was.
struct TransferProgress {
    std::atomic<std::uint64_t> received{0};
    // 0 while the service has not said how long the body is.
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> cancel{false};
};

// The two ways of reaching the service, both plain HTTP GET. Each call is one transfer with no
// state shared with another, so calls may run on any thread, several at once. A transport tells
// the user nothing itself: its caller does, on the caller's thread.
class Transport {
public:
    virtual ~Transport() = default;

    // Sends baseAddress + scriptAndQuery (the space and bytes 129..255 escaped). On success the
    // body is in `reply`, cut at bufferSize - 1 bytes and at its first NUL byte, as a C text
    // buffer of that size would hold it; when the service cannot be reached, does not answer in
    // time or answers with an error status, `reply` is unchanged.
    virtual TransferResult RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                           const std::string& baseAddress,
                                           const std::string& scriptAndQuery) = 0;

    // Downloads `url` into `file`, bypassing caches, reporting to `progress` as bytes arrive.
    // Succeeds when the whole body was received and put in place of `file`; otherwise `file` is
    // as it was.
    virtual TransferResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                          TransferProgress& progress) = 0;
};

}  // namespace kgl
