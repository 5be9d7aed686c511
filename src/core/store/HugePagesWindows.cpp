#include "core/store/HugePages.h"

namespace kgl {

// Windows gives large pages only to a program with the right to lock pages in memory, which a
// user's program does not have: no advice, and no alignment that would serve it.
void AdviseHugePages(void*, std::size_t) {}

void* AllocateForHugePages(std::size_t bytes) {
    return ::operator new(bytes);
}

void FreeForHugePages(void* data, std::size_t) noexcept {
    ::operator delete(data);
}

}  // namespace kgl
