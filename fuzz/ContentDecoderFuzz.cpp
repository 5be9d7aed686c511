// A reply body in the codings both transports hand on undone: the first byte picks the
// Content-Encoding and the size of the pieces the rest arrives in, as reads of the network would
// cut it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/service/ContentDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr const char* kEncodings[] = {"gzip", "deflate", "deflate, gzip", "identity"};
    const char* encoding = kEncodings[data[0] % 4];
    const std::size_t pieceSize = data[0] / 4 + 1;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    kgl::ContentDecoder decoder(encoding);
    // The download bound, scaled down: a body that inflates past it is stopped there.
    std::size_t decoded = 0;
    const auto take = [&](std::string_view piece) {
        decoded += piece.size();
        return decoded <= 1024 * 1024;
    };
    for (std::size_t at = 0; at < body.size(); at += pieceSize) {
        if (decoder.Feed(body.substr(at, pieceSize), take) != kgl::DecodeStatus::Going)
            break;
    }
    (void)decoder.finished();
    return 0;
}
