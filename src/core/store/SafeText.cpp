#include "core/store/SafeText.h"

#include <cstdint>

namespace kgl {

namespace {

// The length of the control character at `pos`, 0 when there is none.
std::size_t ControlLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    if (byte(pos) < 0x20 || byte(pos) == 0x7F)
        return 1;
    // U+0080..U+009F
    if (byte(pos) == 0xC2 && pos + 1 < text.size() && byte(pos + 1) >= 0x80 &&
        byte(pos + 1) <= 0x9F)
        return 2;
    return 0;
}

}  // namespace

std::string SafeText(std::string_view utf8, SafeTextRule rule) {
    std::string safe;
    safe.reserve(utf8.size());
    std::size_t plainFrom = 0;  // the start of the run of other characters before `pos`
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t control = ControlLength(utf8, pos);
        if (control == 0) {
            ++pos;
            continue;
        }
        safe.append(utf8, plainFrom, pos - plainFrom);
        if (control == 1 && rule.kept.find(utf8[pos]) != std::string_view::npos)
            safe += utf8[pos];
        else
            safe += rule.replacement;
        pos += control;
        plainFrom = pos;
    }
    safe.append(utf8, plainFrom);
    return safe;
}

}  // namespace kgl
