#include "core/service/RedirectRule.h"

#include "core/store/AsciiCase.h"

namespace kgl {
namespace {

// The scheme an address starts with; empty when it names none.
std::string_view SchemeOf(std::string_view url) {
    const std::size_t end = url.find("://");
    return end == std::string_view::npos ? std::string_view() : url.substr(0, end);
}

}  // namespace

bool RedirectDowngrades(std::string_view fromUrl, std::string_view toUrl) {
    return EqualIgnoringAsciiCase(SchemeOf(fromUrl), "https") &&
           EqualIgnoringAsciiCase(SchemeOf(toUrl), "http");
}

}  // namespace kgl
