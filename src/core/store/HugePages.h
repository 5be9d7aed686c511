#pragma once

#include <cstddef>
#include <new>

namespace kgl {

// Asks the system to back a large buffer that is not filled yet with huge pages: filling the
// full store through 4 KB pages takes tens of thousands of page faults, which cost more than
// reading the file. Only a hint; where the system has no such pages nothing changes.
void AdviseHugePages(void* data, std::size_t bytes);

// Memory for a large buffer about to be filled: from a huge page's boundary and advised as huge
// pages, so that every huge page of it can be one (a buffer that merely lies somewhere loses the
// huge pages at both its ends, and how many depends on where it happened to land). Smaller
// buffers are allocated as usual. Throws std::bad_alloc.
void* AllocateForHugePages(std::size_t bytes);
// Frees what AllocateForHugePages gave for the same size.
void FreeForHugePages(void* data, std::size_t bytes) noexcept;

// The two above as an allocator for a container's one large buffer.
template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateForHugePages(n * sizeof(T))); }
    void deallocate(T* data, std::size_t n) noexcept { FreeForHugePages(data, n * sizeof(T)); }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace kgl
