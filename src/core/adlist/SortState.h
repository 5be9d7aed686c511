#pragma once

#include <array>

namespace kgl {

// Direction flag per sort type (0: next sort ascending, 1: descending) and the last column
// sorted; held for the run, never saved.
struct SortState {
    std::array<int, 10> descending{};
    int last_column = 0;
};

}  // namespace kgl
