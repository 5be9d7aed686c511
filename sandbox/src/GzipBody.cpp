/*
 * Decides from an Accept-Encoding header value whether a gzip body may be sent, and compresses a
 * whole body in one pass into a single gzip stream.
 */
#include "GzipBody.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kgl::sandbox {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "q=0", "q=0.0", "q=0.000": the coding is refused.
bool IsRefusal(std::string_view parameter) {
    const std::string lower = Lower(Trim(parameter));
    if (!lower.starts_with("q="))
        return false;
    const std::string_view value = std::string_view(lower).substr(2);
    // The value must start with '0' and hold only zeros and dots: "0.000" refuses, while "0.001"
    // and ".0" do not.
    return !value.empty() && value.find_first_not_of("0.") == std::string_view::npos &&
           value.front() == '0';
}

}  // namespace

// The first item naming gzip, x-gzip or * decides; for "br, gzip;q=0, *" the gzip item is refused
// and the function returns false without reaching *.
bool AcceptsGzip(std::string_view acceptEncoding) {
    while (!acceptEncoding.empty()) {
        const std::size_t comma = acceptEncoding.find(',');
        std::string_view item = acceptEncoding.substr(0, comma);
        // Without a comma the item is the rest of the header, so the loop ends after it.
        acceptEncoding.remove_prefix(comma == std::string_view::npos ? acceptEncoding.size()
                                                                     : comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string coding = Lower(Trim(item.substr(0, semicolon)));
        if (coding != "gzip" && coding != "x-gzip" && coding != "*")
            continue;
        const bool refused =
            semicolon != std::string_view::npos && IsRefusal(item.substr(semicolon + 1));
        return !refused;
    }
    return false;
}

std::string Gzip(std::string_view body) {
    z_stream stream{};
    // 16 above the largest window asks zlib for the gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound gives room for the whole output, so one deflate call with Z_FINISH can reach
    // Z_STREAM_END.
    std::string packed(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Frees zlib's state before the result is checked, so the throw below leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return packed;
}

}  // namespace kgl::sandbox
