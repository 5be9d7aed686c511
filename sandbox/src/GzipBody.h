#pragma once

#include <string>
#include <string_view>

namespace kgl::sandbox {

// Whether a request's Accept-Encoding takes gzip: named (or "*") and not refused by "q=0".
[[nodiscard]] bool AcceptsGzip(std::string_view acceptEncoding);

// `body` as a gzip stream, as a web server sends it with "Content-Encoding: gzip".
[[nodiscard]] std::string Gzip(std::string_view body);

}  // namespace kgl::sandbox
