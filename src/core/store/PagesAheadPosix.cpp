#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>
#include <thread>

#include "core/store/PagesAhead.h"

namespace kgl {

namespace {
// Below this the thread costs more than the faults it takes over.
constexpr std::size_t kWorthFaultingAhead = std::size_t{8} << 20;
}  // namespace

struct PagesFaultedAhead::Worker {
    std::thread thread;
};

PagesFaultedAhead::PagesFaultedAhead([[maybe_unused]] void* data,
                                     [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE  // Linux 5.14 on; an older kernel refuses it and nothing is done
    if (bytes < kWorthFaultingAhead)
        return;
    // The advice takes whole pages: all that the buffer touches. No byte changes, so a page it
    // shares with other data comes to no harm.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = begin / page * page;
    const std::uintptr_t last = (begin + bytes + page - 1) / page * page;
    try {
        worker_ = std::make_unique<Worker>();
        worker_->thread = std::thread([first, last] {
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
        worker_.reset();  // no thread to spare: the filling faults its pages in itself
    }
#endif
}

PagesFaultedAhead::~PagesFaultedAhead() {
    if (worker_ && worker_->thread.joinable())
        worker_->thread.join();
}

PagesFaultedAhead::PagesFaultedAhead(PagesFaultedAhead&&) noexcept = default;

}  // namespace kgl
