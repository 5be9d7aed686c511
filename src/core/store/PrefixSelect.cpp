#include "core/store/PrefixSelect.h"

#include <cstddef>

#include "core/store/AsciiCase.h"

namespace kgl {

int FindPrefixEntry(std::span<const std::string> entries, std::string_view text) {
    const std::size_t count = entries.size();
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i = step % count;
        // A shorter entry's whole text is compared, and its length differs from the prefix's.
        const std::string_view start = std::string_view(entries[i]).substr(0, text.size());
        if (EqualIgnoringAsciiCase(start, text))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kgl
