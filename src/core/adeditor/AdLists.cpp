#include "core/adeditor/AdLists.h"

#include <algorithm>
#include <array>

#include "core/store/PrefixSelect.h"

namespace kgl {

namespace {

const std::array<std::string, 2> kAdrEntries = {"TAK", "NIE"};

}  // namespace

std::span<const std::string> AdListEntries(AdList list, const Dictionaries& dictionaries) {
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
    return kAdrEntries;
}

std::string AdListDefault(AdList list, const Dictionaries& dictionaries) {
    switch (list) {
        case AdList::CountryFrom:
        case AdList::CountryTo:
            return "Polska";
        case AdList::Adr:
            return "NIE";
        default:
            break;
    }
    const std::span<const std::string> entries = AdListEntries(list, dictionaries);
    return entries.empty() ? std::string() : entries.front();
}

int AdListSelection(std::span<const std::string> shownEntries, std::string_view stored,
                    std::string_view defaultEntry) {
    if (!stored.empty())
        return FindPrefixEntry(shownEntries, stored);
    // The default is a whole entry; the prefix rule only stands in when it is not there as such.
    const auto found = std::find(shownEntries.begin(), shownEntries.end(), defaultEntry);
    if (found != shownEntries.end())
        return static_cast<int>(found - shownEntries.begin());
    return defaultEntry.empty() ? -1 : FindPrefixEntry(shownEntries, defaultEntry);
}

}  // namespace kgl
