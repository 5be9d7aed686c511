#include "core/service/SubmitRequest.h"

namespace kgl {

bool IsServiceRefusal(std::string_view reply) {
    for (std::string_view word : {"ERROR", "WRONG_PW", "BLOCKED"}) {
        if (reply.find(word) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace kgl
