/*
 * Compares texts byte by byte with only A-Z folded to lower case. When one text is a prefix of the
 * other, the shorter one sorts first.
 */
#include "core/store/AsciiCase.h"

#include <algorithm>

namespace kgl {

namespace {

unsigned char FoldAscii(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Both bytes are folded and taken unsigned, so 'B' against 'a' gives 1, and bytes above
        // 0x7F sort after ASCII.
        int diff = FoldAscii(a[i]) - FoldAscii(b[i]);
        if (diff != 0)
            return diff;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoringAsciiCase(a, b) == 0;
}

}  // namespace kgl
