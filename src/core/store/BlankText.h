#pragma once

#include <string_view>

namespace kgl {

// Whether a Windows-1250 text holds nothing a reader would see: no bytes, or only spaces, tabs,
// line breaks and no-break spaces.
[[nodiscard]] bool IsBlank(std::string_view text);

// `text` without IsBlank's bytes at either end.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

// `text` without spaces and tabs at either end: the optional white space around an HTTP header's
// value or a list's item in it.
[[nodiscard]] std::string_view TrimSpacesAndTabs(std::string_view text);

}  // namespace kgl
