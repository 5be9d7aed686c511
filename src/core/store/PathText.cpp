/*
 * Both directions copy the bytes one for one between char and char8_t, so UTF-8 text passes
 * through unchanged.
 */
#include "core/store/PathText.h"

namespace kgl {

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromText(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace kgl
