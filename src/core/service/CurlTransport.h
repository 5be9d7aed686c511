#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "core/service/TransferBounds.h"

namespace kgl {

// The service reached over libcurl: plain GET, the environment's proxy settings, replies asked for
// compressed and decoded by the core as WinHTTP's are, redirects followed from http up to https
// but never down from https, an error status taken as a failure.
// Every request ends within a bound, so no server can freeze the program or fill the disk: a short
// request within its total time, a download once it stays too slow for too long or grows too big.
class CurlTransport : public BoundedTransport {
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
    // not taken. A failed download leaves `file`
    // as it was, and so does a cancel, which ends the transfer within about a second.
    TransferResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                  TransferProgress& progress) override;

    // For tests against a local TLS server: a server's certificate is trusted only when it
    // comes from an authority in this PEM file, in place of those the system trusts.
    void TrustOnlyAuthoritiesIn(std::filesystem::path file) {
        certificateAuthorities_ = std::move(file);
    }

private:
    std::filesystem::path certificateAuthorities_;
};

}  // namespace kgl
