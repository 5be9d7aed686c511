/*
 * Parses the query string of a request target into an ordered list of decoded key/value pairs, and
 * supplies small helpers for request values. FromTarget splits the part after the first '?' on '&'
 * and '=', and percent-decodes each part with no charset conversion, so Windows-1250 bytes arrive
 * exactly as they were sent. Get returns the last value of a repeated key, and Has reports whether
 * the key appears at all. StoredText turns line breaks into a marker, ParseInt saturates to the
 * int32 range, and IsDigits accepts only digit texts.
 */
#include "Wire.h"

#include <algorithm>
#include <limits>

namespace kgl::sandbox {
namespace {

// -1 marks a character that is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Query Query::FromTarget(std::string_view target) {
    Query query;
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) {
        return query;
    }
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        // Empty pairs, as from "a=1&&b=2" or a trailing '&', are skipped.
        if (pair.empty()) {
            continue;
        }
        const std::size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        // A key without '=' gets an empty value, so Has finds it while Get returns empty.
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        query.pairs_.emplace_back(PercentDecode(key), PercentDecode(value));
    }
    return query;
}

bool Query::Has(std::string_view key) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const auto& pair) { return pair.first == key; });
}

std::string Query::Get(std::string_view key) const {
    // Searches from the back, so for "x=1&x=2" Get("x") returns "2".
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    return {};
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // '+' becomes a space, as in form encoding, while "%2B" still decodes to a literal '+'.
        if (c == '+') {
            out += ' ';
            continue;
        }
        // A '%' is decoded only when two hex digits follow it; "%4" at the end, or "%zz", is
        // copied as it stands.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::string StoredText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    for (std::size_t i = 0; i < text.size() && out.size() < maxBytes; ++i) {
        const char c = text[i];
        // CR, LF and CRLF each become one "|BR|" marker, and NUL bytes are dropped.
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += "|BR|";
        } else if (c != '\0') {
            out += c;
        }
    }
    // A marker appended near the limit can overshoot by up to three bytes, so the result is cut
    // back to exactly maxBytes.
    if (out.size() > maxBytes) {
        out.resize(maxBytes);
    }
    return out;
}

int32_t ParseInt(std::string_view text) {
    std::size_t i = 0;
    // Leading spaces and the characters from tab through carriage return are skipped.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // Digits accumulate capped at 2^31, one past the int32 maximum, so "-2147483648" yields the
    // minimum while "99999999999" clamps to 2147483647. Parsing stops at the first non-digit, and
    // text with no digits gives 0.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool IsDigits(std::string_view text) {
    // Empty text does not count as digits.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kgl::sandbox
