#include "core/store/BlankText.h"

namespace kgl {

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
            case '\v':
            case '\f':
            case 0xa0:  // no-break space
                continue;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace kgl
