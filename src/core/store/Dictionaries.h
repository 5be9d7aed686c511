#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace kgl {

class Prompter;

// The dictionaries table: at most kMaxEntries lines of combo.kgl (Windows-1250 bytes), the four
// lists one after another, with cumulative end indices.
struct Dictionaries {
    static constexpr int kMaxEntries = 1000;
    enum List { kCountries = 0, kStates = 1, kTypes = 2, kBodies = 3 };

    std::vector<std::string> entries;
    std::array<int, 4> end{};  // end of countries, states, types, bodies

    std::span<const std::string> Get(List list) const;
    std::span<const std::string> countries() const { return Get(kCountries); }
    std::span<const std::string> states() const { return Get(kStates); }
    std::span<const std::string> types() const { return Get(kTypes); }
    std::span<const std::string> bodies() const { return Get(kBodies); }
};

}  // namespace kgl
