#include "core/store/HugePages.h"

namespace kgl {

// Windows gives large pages only to a program with the right to lock pages in memory, which a
// user's program does not have: no advice.
void AdviseHugePages(void*, std::size_t) {}

}  // namespace kgl
