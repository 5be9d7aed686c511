#pragma once

#include <string>
#include <string_view>

namespace kgl {

// "0".."9" for 0..9, "a".."f" for 10..15, "0" for anything else.
char HexDigit(int value);

// Escapes a value for a query: every byte other than an ASCII letter, digit, '-', '_', '.' or '~'
// becomes '%' and two lowercase hex digits.
std::string EscapeQueryValue(std::string_view text);

// Appends "key=value" to a query, the value escaped, joined to what is there by "&".
void AppendQueryValue(std::string& query, std::string_view key, std::string_view value);

// The escaping the transport applies to a whole script-and-query text: only the space and bytes
// 129..255 become '%' and two hex digits; everything else (byte 128 included) is kept.
std::string EscapeUrlText(std::string_view text);

}  // namespace kgl
