/*
 * Finds and trims blank bytes in Windows-1250 text: six ASCII white-space bytes and the no-break
 * space 0xA0.
 */
#include "core/store/BlankText.h"

namespace kgl {

namespace {

bool IsBlankByte(char c) {
    switch (static_cast<unsigned char>(c)) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\v':
        case '\f':
        case 0xa0:  // no-break space
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (!IsBlankByte(c))
            return false;
    }
    // An empty text counts as blank.
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimSpacesAndTabs(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of only spaces and tabs gives an empty view, since the last position would be npos
    // too.
    if (first == std::string_view::npos)
        return {};
    // The length is last minus first plus one: for "  ab ", first is 2 and last is 3, which gives
    // "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace kgl
