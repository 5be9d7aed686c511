/*
 * Builds the entries of the ad dialog's drop-down lists and picks which entry to select.
 * AdListEntries puts one empty entry first and then the dictionary's non-empty texts in order. The
 * two selection functions search that shown order. A stored text is matched through
 * FindPrefixEntry. A new ad's default is looked for as a whole entry before the prefix rule. Both
 * fall back to the index of the empty entry.
 */
#include "core/adeditor/AdLists.h"

#include <algorithm>
#include <array>

#include "core/store/PrefixSelect.h"

namespace kgl {

namespace {

// DictionaryEntries returns these as a span, so they have to outlive the call; an array at
// namespace scope does.
const std::array<std::string, 2> kAdrEntries = {"TAK", "NIE"};

}  // namespace

namespace {

std::span<const std::string> DictionaryEntries(AdList list, const Dictionaries& dictionaries) {
    switch (list) {
        case AdList::CountryFrom:
        case AdList::CountryTo:
            return dictionaries.countries();
        case AdList::StateFrom:
        case AdList::StateTo:
            return dictionaries.states();
        case AdList::Type:
            return dictionaries.types();
        case AdList::Body:
            return dictionaries.bodies();
        case AdList::Adr:
            break;
    }
    // ADR leaves the switch to reach this line, and so would a value outside the enumeration.
    return kAdrEntries;
}

// Gives the index of the first empty string, or -1 when the list has none. Lists built by
// AdListEntries have one at index 0.
int EmptyEntry(std::span<const std::string> shownEntries) {
    const auto found = std::find(shownEntries.begin(), shownEntries.end(), std::string());
    return found == shownEntries.end() ? -1 : static_cast<int>(found - shownEntries.begin());
}

}  // namespace

std::vector<std::string> AdListEntries(AdList list, const Dictionaries& dictionaries) {
    const std::span<const std::string> known = DictionaryEntries(list, dictionaries);
    std::vector<std::string> entries{std::string()};
    for (const std::string& entry : known) {
        // Empty dictionary texts are dropped, so the leading entry stays the only empty one and
        // EmptyEntry finds it at 0.
        if (!entry.empty())
            entries.push_back(entry);
    }
    return entries;
}

std::string AdListDefault(AdList list) {
    switch (list) {
        case AdList::CountryFrom:
        case AdList::CountryTo:
            return "Polska";
        case AdList::Adr:
            return "NIE";
        default:
            return std::string();
    }
}

int StoredAdListSelection(std::span<const std::string> shownEntries, std::string_view stored) {
    // An empty stored text is never passed to FindPrefixEntry. It and a text that matches no entry
    // both end on the empty entry.
    const int found = stored.empty() ? -1 : FindPrefixEntry(shownEntries, stored);
    return found >= 0 ? found : EmptyEntry(shownEntries);
}

int NewAdListSelection(std::span<const std::string> shownEntries, std::string_view defaultEntry) {
    if (defaultEntry.empty())
        return EmptyEntry(shownEntries);
    // The default is a whole entry; the prefix rule only stands in when it is not there as such.
    const auto found = std::find(shownEntries.begin(), shownEntries.end(), defaultEntry);
    if (found != shownEntries.end())
        return static_cast<int>(found - shownEntries.begin());
    // Example: if "Polska" is not in the list as a whole entry, the prefix rule is tried, and
    // failing that the empty entry is selected.
    return StoredAdListSelection(shownEntries, defaultEntry);
}

}  // namespace kgl
