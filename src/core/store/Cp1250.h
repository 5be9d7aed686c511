#pragma once

#include <string>
#include <string_view>

namespace kgl {

// Windows-1250 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x83, 0x88,
// 0x90, 0x98) become the control characters of the same number, as Windows reads them, so no
// byte is lost on the way back.
std::string Cp1250ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1250. A character the code page cannot hold, and every byte of malformed
// UTF-8, becomes "?".
std::string Utf8ToCp1250(std::string_view text);

}  // namespace kgl
