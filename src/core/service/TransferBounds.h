#pragma once

#include <chrono>
#include <cstdint>

#include "core/platform/Transport.h"

namespace kgl {

// What every transport asks of a transfer, whichever library carries it: how long a request may
// take, when a download has stalled, how big a download may grow, how it names itself.
inline constexpr std::chrono::milliseconds kConnectTimeout{30000};
inline constexpr std::chrono::milliseconds kRequestTimeout{20000};
// A download slower than kLowSpeedLimit bytes a second for this long has stalled.
inline constexpr std::chrono::seconds kLowSpeedTime{30};
inline constexpr std::uint64_t kLowSpeedLimit = 1024;
inline constexpr std::uint64_t kMaxDownloadBytes = 512ull * 1024 * 1024;
inline constexpr int kMaxRedirects = 5;
inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";

// A transport that keeps those bounds, or the shorter ones a test gives it.
class BoundedTransport : public Transport {
public:
    explicit BoundedTransport(std::chrono::milliseconds connectTimeout = kConnectTimeout,
                              std::chrono::milliseconds requestTimeout = kRequestTimeout,
                              std::chrono::seconds lowSpeedTime = kLowSpeedTime,
                              std::uint64_t maxDownloadBytes = kMaxDownloadBytes)
        : connectTimeout_(connectTimeout),
          requestTimeout_(requestTimeout),
          lowSpeedTime_(lowSpeedTime),
          maxDownloadBytes_(maxDownloadBytes) {}

protected:
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds requestTimeout_;
    std::chrono::seconds lowSpeedTime_;
    std::uint64_t maxDownloadBytes_;
};

}  // namespace kgl
