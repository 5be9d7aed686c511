#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/service/TransferBounds.h"

namespace kgl {

// The service reached over WinHTTP, part of Windows, with the bounds and the rules of the libcurl
// transport: plain GET, the system's proxy, replies asked for compressed and stored decoded,
// redirects followed from http up to https but never down from https (five at most), an error
// status taken as a failure, a request within its total time, a download ended once it stays too
// slow for too long or grows too big, and failures told in the same Polish words, with WinHTTP's
// own error code.
class WinHttpTransport : public BoundedTransport {
public:
    using BoundedTransport::BoundedTransport;

    // A request out of time or answered with an error status fails like an unreachable
    // service; a reply whose read broke off keeps the bytes read so far.
    TransferResult RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                   const std::string& baseAddress,
                                   const std::string& scriptAndQuery) override;

    // The body goes to a temporary file beside `file`, which replaces `file` only once the whole
    // body is in: its announced length reached, or its last chunk, and a compressed body's stream
    // its own end. A failed or cancelled download leaves `file` as it was; a cancel ends it
    // within a fraction of a second.
    TransferResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                  TransferProgress& progress) override;
};

}  // namespace kgl
