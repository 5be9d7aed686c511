#pragma once

#include <cstddef>

namespace kgl {

// Asks the system to back a large buffer that is not filled yet with huge pages: filling the
// full store (some 100 MB) through 4 KB pages takes tens of thousands of page faults, which cost
// more than reading the file. Only a hint; where the system has no such pages nothing changes.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace kgl
