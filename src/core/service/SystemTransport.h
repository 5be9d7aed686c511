#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/platform/Transport.h"
#include "core/service/TransferBounds.h"

namespace kgl {

// The service reached through the system's own HTTP: libcurl on Linux (CurlTransport.cpp),
// WinHTTP, part of Windows, there (WinHttpTransport.cpp). Both keep the same rules: plain GET,
// the system's or the environment's proxy, replies asked for compressed and decoded by the core,
// redirects followed from http up to https but never down from https (five at most), an error
// status taken as a failure, failures told in the same Polish words with the library's own code.
// Every request ends within a bound, so no server can freeze the program or fill the disk: a
// short request within its total time, a download once it stays too slow for too long, takes
// longer than its size allows or grows too big.
class SystemTransport : public BoundedTransport {
public:
    using BoundedTransport::BoundedTransport;

    // A request out of time or answered with an error status fails like an unreachable
    // service; a reply whose read broke off keeps the bytes read so far.
    TransferResult RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                   const std::string& baseAddress,
                                   const std::string& scriptAndQuery) override;

    // The body goes to a temporary file beside `file`, which replaces `file` only once the whole
    // body is in: its announced length reached, or its last chunk, and a compressed body's stream
    // its own end. A body that ends only by the connection closing may have been cut, so it is
    // not taken. A failed or cancelled download leaves `file` as it was; a cancel ends the
    // transfer within about a second.
    TransferResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                  TransferProgress& progress) override;

    // For tests against a local TLS server: a server's certificate is trusted only when it comes
    // from an authority in this PEM file, in place of those the system trusts. libcurl's only:
    // WinHTTP always asks the system's store, and the tests that use this run on Linux.
    void TrustOnlyAuthoritiesIn(std::filesystem::path file) {
        certificateAuthorities_ = std::move(file);
    }

private:
    std::filesystem::path certificateAuthorities_;
};

// The system's transport, as the program and the tests make it.
[[nodiscard]] std::unique_ptr<Transport> MakeSystemTransport(
    std::chrono::milliseconds connectTimeout = kConnectTimeout,
    std::chrono::milliseconds requestTimeout = kRequestTimeout,
    std::chrono::seconds lowSpeedTime = kLowSpeedTime,
    std::uint64_t maxDownloadBytes = kMaxDownloadBytes, DownloadTimeLimit downloadTime = {});

}  // namespace kgl
