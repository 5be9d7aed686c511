/*
 * Low-level helpers for the key=value text of the data files. They split a line at a separator
 * into bounded C buffers, compare stamps, parse integers leniently and append key=value lines.
 * Output buffers with room are NUL-terminated and cut short rather than overrun.
 */
#include "core/store/KeyValue.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace kgl {

// Returns the offset just past the separator, or -1 when the text is null or ends before one. The
// copy is truncated, but the scan goes on, so the offset stays right for long tokens: "ab=cd" with
// '=' gives 3 and "ab".
int GetToken(const char* src, char separator, char* dst, std::size_t dstSize) {
    const std::size_t room = (dst != nullptr && dstSize > 0) ? dstSize - 1 : 0;
    std::size_t i = 0;
    if (src != nullptr) {
        for (; src[i] != '\0' && src[i] != separator; ++i) {
            if (i < room)
                dst[i] = src[i];
        }
    }
    if (dst != nullptr && dstSize > 0)
        dst[i < room ? i : room] = '\0';
    if (src == nullptr || src[i] == '\0' || i >= static_cast<std::size_t>(INT_MAX))
        return -1;
    return static_cast<int>(i + 1);
}

int SplitKeyValue(const char* line, char* key, char* value, char separator,
                  std::size_t bufferSize) {
    // Without a separator the line is no pair: -1 and an empty value. Otherwise the value runs to
    // the first newline or the end.
    const int after = GetToken(line, separator, key, bufferSize);
    if (after < 0) {
        if (value != nullptr && bufferSize > 0)
            value[0] = '\0';
        return -1;
    }
    GetToken(line + after, '\n', value, bufferSize);
    return 0;
}

// Compares only over b's length, so an a with b as its prefix compares equal. Bytes are signed, so
// bytes of 0x80 and up sort below ASCII.
int ComparePrefix(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Past its end a text reads as its NUL.
        const auto x = static_cast<signed char>(i < a.size() ? a[i] : '\0');
        const auto y = static_cast<signed char>(b[i]);
        if (x > y)
            return 1;
        if (x < y)
            return -1;
    }
    return 0;
}

bool ContainsWord(const char* text, const char* word) {
    return std::strstr(text, word) != nullptr;
}

int32_t ToInt(std::string_view value) {
    const char* p = value.data();
    const char* const end = p + value.size();
    // The white space of the C locale's isspace; a NUL ends the text as in C.
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int64_t magnitude = 0;
    // Saturating at 2^31 keeps the sum in range and lets "-2147483648" come out exact. Larger
    // positives clamp to INT32_MAX and larger negatives to INT32_MIN.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

void CopyField(char* field, std::size_t capacity, std::string_view value) {
    if (capacity == 0)
        return;
    std::size_t n = value.size() < capacity - 1 ? value.size() : capacity - 1;
    if (n > 0) {
        // A C text ends at its first NUL byte.
        if (const void* nul = std::memchr(value.data(), '\0', n)) {
            n = static_cast<std::size_t>(static_cast<const char*>(nul) - value.data());
        }
        std::memcpy(field, value.data(), n);
    }
    field[n] = '\0';
}

void AppendKeyValue(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

void AppendKeyValue(std::string& out, std::string_view key, int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    AppendKeyValue(out, key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace kgl
