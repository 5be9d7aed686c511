#include "core/store/TextLine.h"

#include <cstring>

namespace kgl {

TextLine NextTextLine(const char* text) {
    const std::size_t length = std::strcspn(text, "\r\n");
    TextLine line{std::string_view(text, length), text[length] != '\0', length};
    if (!line.ended)
        return line;
    std::size_t next = length + 1;
    if (text[length] == '\r') {
        while (text[next] == '\r')
            ++next;
        if (text[next] == '\n')
            ++next;
    }
    line.next = next;
    return line;
}

}  // namespace kgl
