#include "core/store/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kgl {

namespace {
// Smaller buffers gain little and would round up to whole huge pages of memory.
constexpr std::size_t kWorthAdvising = std::size_t{8} << 20;
// The huge pages of x86-64 and of most ARM systems.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
}  // namespace

void AdviseHugePages(void* data, std::size_t bytes) {
    if (bytes < kWorthAdvising)
        return;
#ifdef MADV_HUGEPAGE  // Linux's; other systems with mmap have no such advice
    // The advice takes whole pages: only those lying wholly within the buffer.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    static_cast<void>(data);
#endif
}

void* AllocateForHugePages(std::size_t bytes) {
    if (bytes < kWorthAdvising)
        return ::operator new(bytes);
    void* data = ::operator new (bytes, std::align_val_t{kHugePageBytes});
    AdviseHugePages(data, bytes);
    return data;
}

void FreeForHugePages(void* data, std::size_t bytes) noexcept {
    if (bytes < kWorthAdvising)
        ::operator delete(data);
    else
        ::operator delete (data, std::align_val_t{kHugePageBytes});
}

}  // namespace kgl
