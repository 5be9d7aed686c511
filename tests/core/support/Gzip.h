#pragma once

#include <string>

namespace kgl::test {

// `text` as a gzip stream, the way a web server sends a body with "Content-Encoding: gzip".
[[nodiscard]] std::string Gzip(const std::string& text);

}  // namespace kgl::test
