/*
 * Builds and splits the service's base address: the chosen address gets its trailing slash, and
 * the host part is cut before the path.
 */
#include "core/service/ServiceAddress.h"

namespace kgl {

std::string NormalizeBaseUrl(std::string_view address) {
    std::string base(address);
    if (base.empty() || base.back() != '/')
        base += '/';
    return base;
}

std::string HostUrlOf(std::string_view baseUrl) {
    const std::size_t scheme = baseUrl.find("://");
    // Without "://" the search starts at 0, so "host:80/x" gives "host:80".
    const std::size_t authority = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t path = baseUrl.find_first_of("/?#", authority);
    // With no '/', '?' or '#' the whole address is the host.
    return std::string(baseUrl.substr(0, path));
}

std::string ResolveServiceBaseUrl(std::string_view overridden) {
    return NormalizeBaseUrl(overridden.empty() ? KARGOLEK_DEFAULT_SERVICE_URL : overridden);
}

}  // namespace kgl
