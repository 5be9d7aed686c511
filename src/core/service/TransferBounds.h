#pragma once

#include <algorithm>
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
// A download may take five minutes and one more minute for every megabyte it brings: a line too
// slow for that (one that keeps just above the stall limit) would hold the poll for an hour.
inline constexpr std::chrono::milliseconds kDownloadBaseTime{5 * 60 * 1000};
inline constexpr std::chrono::milliseconds kDownloadTimePerMegabyte{60 * 1000};
inline constexpr int kMaxRedirects = 5;
inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)";

// How long a download may take in all, hops included: `base`, and `perMegabyte` for every
// megabyte of its size, the length its response announced or, when it announced none, the bytes
// received so far.
struct DownloadTimeLimit {
    std::chrono::milliseconds base = kDownloadBaseTime;
    std::chrono::milliseconds perMegabyte = kDownloadTimePerMegabyte;

    // A fixed time, whatever the size.
    [[nodiscard]] static DownloadTimeLimit Fixed(std::chrono::milliseconds time) {
        return {time, std::chrono::milliseconds::zero()};
    }

    // Whether a download of `bytes` has run longer than it may after `elapsed`. Counted in
    // floating point, so that no length a server announces overflows it.
    [[nodiscard]] bool Exceeded(std::chrono::milliseconds elapsed, std::uint64_t bytes) const {
        constexpr double kMegabyte = 1024.0 * 1024.0;
        const double allowed =
            static_cast<double>(base.count()) +
            static_cast<double>(perMegabyte.count()) * (static_cast<double>(bytes) / kMegabyte);
        return static_cast<double>(elapsed.count()) > allowed;
    }

    // Whether the download begun at `start` has run out of time, at the size its progress shows.
    [[nodiscard]] bool Exceeded(std::chrono::steady_clock::time_point start,
                                const TransferProgress& progress) const {
        return Exceeded(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start),
                        std::max(progress.total.load(), progress.received.load()));
    }
};

// A transport that keeps those bounds, or the shorter ones a test gives it.
class BoundedTransport : public Transport {
public:
    explicit BoundedTransport(std::chrono::milliseconds connectTimeout = kConnectTimeout,
                              std::chrono::milliseconds requestTimeout = kRequestTimeout,
                              std::chrono::seconds lowSpeedTime = kLowSpeedTime,
                              std::uint64_t maxDownloadBytes = kMaxDownloadBytes,
                              DownloadTimeLimit downloadTime = {})
        : connectTimeout_(connectTimeout),
          requestTimeout_(requestTimeout),
          lowSpeedTime_(lowSpeedTime),
          maxDownloadBytes_(maxDownloadBytes),
          downloadTime_(downloadTime) {}

protected:
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds requestTimeout_;
    std::chrono::seconds lowSpeedTime_;
    std::uint64_t maxDownloadBytes_;
    DownloadTimeLimit downloadTime_;
};

}  // namespace kgl
