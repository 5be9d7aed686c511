#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kgl {

// What a transport that undoes the codings itself asks for in its Accept-Encoding header.
inline constexpr const char* kDecodableEncodings = "gzip, deflate";

enum class DecodeStatus {
    Going,       // every piece so far decoded and taken
    Stopped,     // the receiver wanted no more
    Unreadable,  // a coding not known, or bytes that are not what their coding makes
};

// Undoes the codings a reply's Content-Encoding names (gzip, deflate, identity), piece by piece as
// the body arrives. A gzip body is read member after member to its last, as one stream. Each
// decoded piece is at most kDecodedPieceBytes long, so a small body that inflates without end costs
// no more memory than one piece, and the receiver stops it at its bound.
class ContentDecoder {
public:
    static constexpr std::size_t kDecodedPieceBytes = 64 * 1024;

    // Takes one decoded piece; false stops the decoding.
    using Receiver = std::function<bool(std::string_view)>;

    // `contentEncoding` is the header's value, codings in the order they were applied; empty
    // when the body travels as it is.
    explicit ContentDecoder(std::string_view contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    [[nodiscard]] DecodeStatus Feed(std::string_view piece, const Receiver& receive);

    // Whether every coded stream that began also reached its end: a body cut short of it is not
    // whole, whatever its length said.
    [[nodiscard]] bool finished() const;

    class Stage;

private:
    // In decoding order: the coding applied last comes first.
    std::vector<std::unique_ptr<Stage>> stages_;
};

}  // namespace kgl
