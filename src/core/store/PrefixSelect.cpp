#include "store/PrefixSelect.h"

#include <cstddef>

namespace kgl {

namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringAsciiCase(std::string_view entry, std::string_view prefix) {
    if (entry.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldAscii(entry[i]) != FoldAscii(prefix[i]))
            return false;
    }
    return true;
}

}  // namespace

int FindPrefixEntry(std::span<const std::string> entries, std::string_view text) {
    const std::size_t count = entries.size();
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i = step % count;
        if (StartsWithIgnoringAsciiCase(entries[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kgl
