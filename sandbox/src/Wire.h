#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kgl::sandbox {

// The values of a request's query as raw bytes: the client escapes Windows-1250 bytes as %xx and
// they must stay those bytes (no UTF-8 interpretation on the way in).
class Query {
public:
    // `target` is the request target as received ("/path?a=1&b=2"); only the part after the
    // first '?' is read.
    static Query FromTarget(std::string_view target);

    bool Has(std::string_view key) const;
    // The value of the last occurrence of `key` (as PHP does), empty when absent.
    std::string Get(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// %xx becomes the byte, '+' a space; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text);

// A received text as the exchange keeps it: CR LF, lone LF and lone CR become "|BR|" (a line
// break would end the key=value line it is sent back in), NUL bytes are dropped, and the result
// is cut to `maxBytes`.
std::string StoredText(std::string_view text, std::size_t maxBytes);

// Decimal integer the way the client's own atoi reads it: leading blanks, a sign, digits up to
// the first other byte; no digits gives 0; out-of-range values saturate.
int32_t ParseInt(std::string_view text);

// True for a non-empty text of ASCII digits only.
bool IsDigits(std::string_view text);

}  // namespace kgl::sandbox
