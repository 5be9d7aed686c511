#pragma once

#include <string>
#include <vector>

namespace kgl::sandbox {

// The choices of the client's dictionaries file (Windows-1250 bytes), from which demo ads take
// their countries, regions, vehicle types and bodies, so the client's lists can select them.
struct ComboValues {
    std::vector<std::string> countries, states, types, bodies;
};

// Reads the file (sections "[country]", "[state]", "[type]", "[body]"; empty lines skipped).
// A missing or unusable file gives a small built-in list.
ComboValues LoadComboValues(const std::string& path);
ComboValues BuiltInComboValues();

// Default location of the dictionaries file of the source tree.
std::string DefaultComboPath();

}  // namespace kgl::sandbox
