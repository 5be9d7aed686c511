/*
 * Percent-escapes text for request addresses. EscapeQueryValue escapes every byte outside the
 * unreserved set, and AppendQueryValue uses it for each value while appending the key as given.
 * EscapeUrlText escapes a whole address only lightly.
 */
#include "core/service/QueryEscape.h"

namespace kgl {
namespace {

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

void AppendEscaped(std::string& out, unsigned char byte) {
    out += '%';
    // High nibble first: byte 0xC3 becomes "%c3".
    out += HexDigit(byte >> 4);
    out += HexDigit(byte & 0x0f);
}

}  // namespace

char HexDigit(int value) {
    if (value >= 0 && value <= 9)
        return static_cast<char>('0' + value);
    if (value >= 10 && value <= 15)
        return static_cast<char>('a' + value - 10);
    // AppendEscaped only passes 0..15, so this fallback is not reached from here.
    return '0';
}

std::string EscapeQueryValue(std::string_view text) {
    std::string out;
    // Each byte becomes at most three characters.
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            AppendEscaped(out, byte);
        }
    }
    return out;
}

std::string EscapeUrlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // '%', '?', '&' and byte 128 pass unchanged; "a b" becomes "a%20b".
        if (byte == ' ' || byte >= 129) {
            AppendEscaped(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

void AppendQueryValue(std::string& query, std::string_view key, std::string_view value) {
    // The first pair gets no leading '&'.
    if (!query.empty())
        query += '&';
    query += key;
    query += '=';
    query += EscapeQueryValue(value);
}

}  // namespace kgl
