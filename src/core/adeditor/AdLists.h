#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/Dictionaries.h"

namespace kgl {

// The seven drop-down lists of the ad dialog.
enum class AdList { CountryFrom, CountryTo, StateFrom, StateTo, Type, Body, Adr };

// The entries a list offers: an empty one first, then the dictionary's in its order; ADR has its
// two fixed entries after the empty one. The empty entry is what a list shows when it has
// nothing to show: no text stored, or one the dictionary does not know.
std::vector<std::string> AdListEntries(AdList list, const Dictionaries& dictionaries);

// The entry a new ad's list starts with: "Polska" for the countries, "NIE" for ADR; the
// voivodeships, the vehicle's type and its body start empty, so that nothing goes out that the
// user did not choose.
std::string AdListDefault(AdList list);

// The entry to select in a list shown in `shownEntries` order: a stored ad's text by prefix, the
// empty entry when it is empty or matches none; a new ad's default (that very entry, else by
// prefix, else the empty one). -1 only when the list has no empty entry to show.
int StoredAdListSelection(std::span<const std::string> shownEntries, std::string_view stored);
int NewAdListSelection(std::span<const std::string> shownEntries, std::string_view defaultEntry);

}  // namespace kgl
