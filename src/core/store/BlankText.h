#pragma once

#include <string_view>

namespace kgl {

// Whether a Windows-1250 text holds nothing a reader would see: no bytes, or only spaces, tabs,
// line breaks and no-break spaces.
[[nodiscard]] bool IsBlank(std::string_view text);

}  // namespace kgl
