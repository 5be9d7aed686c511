#pragma once

#include <cstdint>

namespace kgl {

// One message between users of the exchange; fixed-size Windows-1250 text fields.
struct KGL_MSG {
    int32_t id;
    char title[512];
    char text[5000];
    char from[128];
    char to[128];
    char write_date[128];
    char download_date[128];
};

}  // namespace kgl
