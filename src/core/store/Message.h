#pragma once

#include <cstdint>
#include <cstring>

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

// The same message: what its author wrote and sent, the same. The date of its download is left
// out, since every download of one message brings a new one.
inline bool SameMessage(const KGL_MSG& a, const KGL_MSG& b) {
    const auto same = [](const auto& x, const auto& y) {
        return std::strncmp(x, y, sizeof x) == 0;
    };
    return a.id == b.id && same(a.title, b.title) && same(a.text, b.text) && same(a.from, b.from) &&
           same(a.to, b.to) && same(a.write_date, b.write_date);
}

}  // namespace kgl
