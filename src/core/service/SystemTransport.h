#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/platform/Transport.h"
#include "core/service/TransferBounds.h"

namespace kgl {

// The transport of the system the program is built for: WinHTTP on Windows, libcurl elsewhere.
[[nodiscard]] std::unique_ptr<Transport> MakeSystemTransport(
    std::chrono::milliseconds connectTimeout = kConnectTimeout,
    std::chrono::milliseconds requestTimeout = kRequestTimeout,
    std::chrono::seconds lowSpeedTime = kLowSpeedTime,
    std::uint64_t maxDownloadBytes = kMaxDownloadBytes);

}  // namespace kgl
