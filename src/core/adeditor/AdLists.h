#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/store/Dictionaries.h"

namespace kgl {

// The seven drop-down lists of the ad dialog.
enum class AdList { CountryFrom, CountryTo, StateFrom, StateTo, Type, Body, Adr };

// The entries a list offers, in dictionary order; ADR has its two fixed entries.
std::span<const std::string> AdListEntries(AdList list, const Dictionaries& dictionaries);

// The entry a list shows when the ad has no text for it: "Polska" for the countries, "NIE" for
// ADR, else the first entry of the dictionary's own order ("" when that list is empty).
std::string AdListDefault(AdList list, const Dictionaries& dictionaries);

// The entry to select in a list shown in `shownEntries` order: the stored text by prefix, or,
// when there is none, the default entry (that very entry, else by prefix). -1 selects nothing.
int AdListSelection(std::span<const std::string> shownEntries, std::string_view stored,
                    std::string_view defaultEntry);

}  // namespace kgl
