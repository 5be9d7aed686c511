/*
 * A combo box without typing whose items are sorted by their decoded text, while entries_ keeps
 * each item's original bytes at the same index, so currentIndex maps straight back to the stored
 * string.
 */
#include "gui/filters/SortedChoiceBox.h"

#include <algorithm>
#include <utility>

#include "core/filters/FilterForm.h"
#include "core/store/PrefixSelect.h"
#include "desktop/TextCodec.h"
#include "gui/platform/PolishSort.h"

namespace kgl {

SortedChoiceBox::SortedChoiceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(12);
    // Wide enough for its longest entry whatever the font.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void SortedChoiceBox::SetEntries(std::vector<std::string> entries) {
    // Text and bytes are sorted together as pairs so that entries_[i] always matches item i;
    // stable_sort keeps equal texts in input order.
    std::vector<std::pair<QString, std::string>> items;
    items.reserve(entries.size());
    for (std::string& entry : entries)
        items.emplace_back(FromCp1250(entry), std::move(entry));
    const PolishOrder order;
    std::stable_sort(items.begin(), items.end(),
                     [&order](const auto& a, const auto& b) { return order(a.first, b.first); });

    clear();
    entries_.clear();
    for (auto& [text, entry] : items) {
        addItem(text);
        entries_.push_back(std::move(entry));
    }
    setCurrentIndex(-1);
}

void SortedChoiceBox::SelectStored(const std::string& text) {
    // An empty stored text leaves the current selection as it is.
    if (!text.empty())
        setCurrentIndex(FindPrefixEntry(entries_, text));
}

std::string SortedChoiceBox::Chosen() const {
    return ChosenEntry(entries_, currentIndex());
}

}  // namespace kgl
