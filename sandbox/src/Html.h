#pragma once

#include <string>
#include <string_view>

namespace kgl::sandbox {

// A stored Windows-1250 text as UTF-8 HTML: markup characters escaped, "|BR|" as <br>.
std::string HtmlText(std::string_view cp1250);

// A whole UTF-8 page with the exchange's look around `bodyHtml`; `title` is UTF-8 plain text.
std::string HtmlPage(std::string_view title, std::string_view bodyHtml);

// "20240131235959" as "2024-01-31 23:59"; other texts escaped as they are.
std::string HtmlStamp(std::string_view stamp);

}  // namespace kgl::sandbox
