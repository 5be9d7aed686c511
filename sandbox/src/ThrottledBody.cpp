#include "ThrottledBody.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "GzipBody.h"

namespace kgl::sandbox {
namespace {

using Clock = std::chrono::steady_clock;

// About twenty pieces a second: smooth enough to look like a slow link, few enough writes to
// cost nothing. A piece is never larger than this, whatever the rate.
constexpr int64_t kPiecesPerSecond = 20;
constexpr int64_t kLargestPiece = 64 * 1024;

struct Pace {
    int64_t bytesPerSecond = 0;
    std::optional<Clock::time_point> start;  // when sending began
    std::size_t firstOffset = 0;             // a range may start inside the body

    // The earliest time the bytes up to `offset` may all be out.
    Clock::time_point DueAfter(std::size_t offset) const {
        const auto sent = static_cast<int64_t>(offset - firstOffset);
        return *start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(sent) / static_cast<double>(bytesPerSecond)));
    }
};

}  // namespace

void ThrottleBody(const httplib::Request& req, httplib::Response& res, int64_t bytesPerSecond,
                  bool compress) {
    if (bytesPerSecond <= 0 || res.body.empty()) {
        return;
    }
    if (compress && AcceptsGzip(req.get_header_value("Accept-Encoding"))) {
        res.body = Gzip(res.body);
        res.set_header("Content-Encoding", "gzip");
    }
    auto body = std::make_shared<const std::string>(std::move(res.body));
    res.body.clear();
    const std::string contentType = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");  // set again below; a second one would be sent twice
    const auto piece = static_cast<std::size_t>(
        std::clamp<int64_t>(bytesPerSecond / kPiecesPerSecond, 1, kLargestPiece));
    auto pace = std::make_shared<Pace>(Pace{bytesPerSecond, std::nullopt, 0});

    // httplib calls this until the body is sent, each time with what is left of it; false ends
    // the response and closes the connection. httplib stops calling it once the server stops,
    // and a single call sleeps for one piece's time, at most a second.
    res.set_content_provider(
        body->size(), contentType,
        [body, pace, piece](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            if (!pace->start) {
                pace->start = Clock::now();
                pace->firstOffset = offset;
            }
            if (offset >= body->size()) {
                return false;
            }
            // Each piece waits for its time first, so even the last byte arrives no earlier.
            const std::size_t count = std::min({piece, length, body->size() - offset});
            std::this_thread::sleep_until(pace->DueAfter(offset + count));
            return sink.write(body->data() + offset, count);
        });
}

}  // namespace kgl::sandbox
