#include "core/store/PagesAhead.h"

namespace kgl {

// Windows has no call that faults in fresh memory without writing it: the filling faults its
// pages in itself.
struct PagesFaultedAhead::Worker {};

PagesFaultedAhead::PagesFaultedAhead(void*, std::size_t) {}

PagesFaultedAhead::~PagesFaultedAhead() = default;

PagesFaultedAhead::PagesFaultedAhead(PagesFaultedAhead&&) noexcept = default;

}  // namespace kgl
