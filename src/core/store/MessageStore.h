#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/store/Message.h"

namespace kgl {

// Messages are only ever appended: no merge by id, no removal, no limit. Two messages may share an
// id; a download that comes again after a failed save must not add its messages twice, which
// Contains tells.
class MessageStore {
public:
    int msgs_count() const { return static_cast<int>(msgs_.size()); }
    const KGL_MSG& operator[](int i) const { return msgs_[static_cast<std::size_t>(i)]; }
    std::span<const KGL_MSG> records() const { return msgs_; }
    void Append(const KGL_MSG& msg) { msgs_.push_back(msg); }
    bool Contains(const KGL_MSG& msg) const {
        return std::any_of(msgs_.begin(), msgs_.end(),
                           [&](const KGL_MSG& stored) { return SameMessage(stored, msg); });
    }

private:
    std::vector<KGL_MSG> msgs_;
};

}  // namespace kgl
