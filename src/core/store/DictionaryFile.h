#pragma once

#include <filesystem>

#include "core/store/Dictionaries.h"

namespace kgl {

class Prompter;

// Reads combo.kgl of the data directory into the table: the lines after "[country]", "[state]",
// "[type]" and "[body]", at most Dictionaries::kMaxEntries of them. A missing file is told to
// the user, leaves the table empty and gives false.
bool LoadDictionaries(const std::filesystem::path& dataDir, Dictionaries& dictionaries,
                      Prompter& prompter);

}  // namespace kgl
