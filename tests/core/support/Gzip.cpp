/*
 * Compresses a string into a gzip stream in one deflate call and throws std::runtime_error when
 * zlib fails.
 */
#include "Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace kgl::test {

std::string Gzip(const std::string& text) {
    z_stream stream{};
    // 16 above the largest window asks zlib for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound gives the most the output can need, so one Z_FINISH call ends the stream, and
    // total_out then trims the buffer.
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return packed;
}

}  // namespace kgl::test
