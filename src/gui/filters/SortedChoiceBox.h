#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace kgl {

// A drop-down list to pick from (no typing) whose items stay in Polish alphabetical order. It
// keeps the items' Windows-1250 bytes, so a choice goes back into a record unchanged.
class SortedChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit SortedChoiceBox(QWidget* parent = nullptr);

    // Replaces the items; nothing is selected afterwards.
    void SetEntries(std::vector<std::string> entries);
    // Selects the first item beginning with a stored text; no match leaves nothing selected.
    void SelectStored(const std::string& text);
    // The condition the selection stands for; the first item and no selection mean none.
    std::string Chosen() const;

private:
    std::vector<std::string> entries_;
};

}  // namespace kgl
