#pragma once

#include <cstddef>
#include <memory>

namespace kgl {

// Has the system fault in the pages of a large buffer about to be filled, on a thread of its own,
// while the caller fills it: the clearing of fresh pages (some 100 MB for the full store, a large
// part of its load) then runs beside the filling. Nothing is written into the buffer, so the
// caller may fill it meanwhile; the buffer must stay where it is until this ends, which waits
// for the thread. Where the system has no such call, or no thread can be started, nothing is done.
class PagesFaultedAhead {
public:
    PagesFaultedAhead(void* data, std::size_t bytes);
    ~PagesFaultedAhead();
    PagesFaultedAhead(PagesFaultedAhead&&) noexcept;
    PagesFaultedAhead& operator=(PagesFaultedAhead&&) = delete;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace kgl
