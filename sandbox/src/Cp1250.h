#pragma once

#include <string>
#include <string_view>

namespace kgl::sandbox {

// The exchange keeps and sends Windows-1250 bytes; its web pages are UTF-8.
// Bytes without a character in the code page become U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp1250);

// Characters without a Windows-1250 byte (and malformed UTF-8) become '?'.
std::string Utf8ToCp1250(std::string_view utf8);

}  // namespace kgl::sandbox
