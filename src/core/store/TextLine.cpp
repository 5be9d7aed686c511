/*
 * Splits off the first line of a text: "ab\r\n" gives "ab", ended, and an advance of 4; a text
 * with no line feed is taken whole.
 */
#include "core/store/TextLine.h"

#include <cstring>

namespace kgl {

TextLine NextTextLine(const char* text) {
    const std::size_t length = std::strcspn(text, "\n");
    const bool ended = text[length] == '\n';
    std::size_t kept = length;
    while (kept > 0 && text[kept - 1] == '\r')
        --kept;
    return {std::string_view(text, kept), ended, ended ? length + 1 : length};
}

}  // namespace kgl
