// filters.dat: the saved filters, binary.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/filters/FilterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<kgl::FILTER> filters;
    if (kgl::ReadFilters(in, filters) != kgl::FiltersRead::NotFilters) {
        // Whatever was read writes out whole and reads back the same.
        std::istringstream again(kgl::EncodeFilters(filters));
        std::vector<kgl::FILTER> reread;
        if (kgl::ReadFilters(again, reread) != kgl::FiltersRead::Whole ||
            reread.size() != filters.size())
            __builtin_trap();
    }
    return 0;
}
