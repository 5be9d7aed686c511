#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace kgl {

// Size of every line, key and value buffer of the key=value format.
constexpr std::size_t kLineBuffer = 1024;

// Copies the bytes of `src` up to (not including) the first `separator` or the end of the text
// into `dst` (NUL-terminated; a null `dst` copies nothing; never more than dstSize - 1 bytes).
// Returns the index just after the separator, or -1 when the text ended first.
int GetToken(const char* src, char separator, char* dst, std::size_t dstSize = kLineBuffer);

// Splits a line at `separator` into key and value (the value runs up to the line feed).
// Without a separator the key is the whole line, the value empty, and the result -1; else 0.
int SplitKeyValue(const char* line, char* key, char* value, char separator,
                  std::size_t bufferSize = kLineBuffer);

// The same split of a line (at most one line feed, at its end) into views of it, nothing copied.
struct KeyValueView {
    std::string_view key;
    std::string_view value;
};
// Where `byte` first occurs in `text`, or its size: eight bytes at a time, for the short keys
// of the record lines a call would cost more than the search.
inline std::size_t FindByte(std::string_view text, char byte) {
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        const uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
        for (; at + 8 <= text.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            const uint64_t x = word ^ pattern;
            // The high bit of each byte of x that is zero; the lowest one is exact.
            const uint64_t zeros = (x - kOnes) & ~x & (kOnes << 7);
            if (zeros != 0)
                return at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    while (at < text.size() && text[at] != byte)
        ++at;
    return at;
}

// The value of a line whose separator is at `at`: what follows it, without the line feed.
inline std::string_view ValueAfter(std::string_view line, std::size_t at) {
    std::string_view value = line.substr(at + 1);
    if (!value.empty() && value.back() == '\n')
        value.remove_suffix(1);
    return value;
}

// Inline: the readers split every line of a file with it.
inline KeyValueView SplitKeyValue(std::string_view line, char separator) {
    const std::size_t at = FindByte(line, separator);
    if (at == line.size())
        return {line, {}};
    return {line.substr(0, at), ValueAfter(line, at)};
}

// The stamp comparison: byte by byte as signed values over b's length, `a` reading as NUL past
// its end; -1, 0 or 1.
int ComparePrefix(std::string_view a, std::string_view b);

// The record rule: index of the first name in which `key` occurs, -1 when none. An empty key
// names nothing: it occurs in every name, and a line "=…" would otherwise set the record's
// first field (an ad's id) from whatever bytes came before it.
constexpr int MatchRecordKey(std::string_view key, std::span<const char* const> names) {
    if (key.empty())
        return -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::string_view(names[i]).find(key) != std::string_view::npos)
            return static_cast<int>(i);
    }
    return -1;
}

// The section rule: does `text` contain `word` anywhere.
bool ContainsWord(const char* text, const char* word);

// atoi: leading white space, optional sign, decimal digits; saturates instead of overflowing.
int32_t ToInt(std::string_view value);
inline int32_t ToInt(const char* value) {
    return ToInt(std::string_view(value));
}

// Copies at most capacity - 1 bytes of `value` and a NUL.
void CopyField(char* field, std::size_t capacity, std::string_view value);
template <std::size_t N>
void CopyField(char (&field)[N], std::string_view value) {
    CopyField(field, N, value);
}

// A fixed-size field's text: up to its NUL, never beyond its width.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Appends one line as every writer writes it: key, "=", the value unescaped, a line feed.
void AppendKeyValue(std::string& out, std::string_view key, std::string_view value);
// The same with an integer in decimal.
void AppendKeyValue(std::string& out, std::string_view key, int32_t value);

}  // namespace kgl
