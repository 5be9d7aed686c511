#pragma once

#include <QDialog>
#include <vector>

#include "core/filters/Filter.h"
#include "core/filters/FilterForm.h"
#include "core/platform/Prompter.h"
#include "core/store/Dictionaries.h"

class QCheckBox;
class QLineEdit;

namespace kgl {

class SortedChoiceBox;

// The filter editor's controls that show the record's fields.
struct FilterDialogControls {
    QLineEdit* name;
    SortedChoiceBox* countryFrom;
    SortedChoiceBox* countryTo;
    SortedChoiceBox* stateFrom;
    SortedChoiceBox* stateTo;
    QLineEdit* cityFrom;
    QLineEdit* cityTo;
    QCheckBox* vehicles;
    QCheckBox* cargo;
    SortedChoiceBox* type;
    SortedChoiceBox* body;
    SortedChoiceBox* adr;
    QLineEdit* tonsMin;
    QLineEdit* tonsMax;
    QLineEdit* lengthMin;
    QLineEdit* lengthMax;
    QLineEdit* capacityMin;
    QLineEdit* capacityMax;
};

// "Filtr": edits one filter record in place. The record changes only when "Ok" passes the
// checks; the temporary filter is edited without a name.
class CFilterDialog : public QDialog {
    Q_OBJECT
public:
    // `filters` are the saved ones, whose names a new name must not take; `filter` may be one of
    // them.
    CFilterDialog(const Dictionaries& dictionaries, const std::vector<FILTER>& filters,
                  Prompter& prompter, FILTER& filter, bool temporary, QWidget* parent = nullptr);

    void accept() override;

private:
    void BuildLayout();
    void FillChoices();
    void ShowForm(const FilterForm& form);
    FilterForm ReadForm() const;
    // Calls `visit(formField, widget)` for every field of the form with the widget that shows it.
    template <class Visit>
    void ForEachField(Visit&& visit) const;

    const Dictionaries& dictionaries_;
    const std::vector<FILTER>& filters_;
    Prompter& prompter_;
    FILTER* const m_pFilter;
    const bool m_bTemporary;
    const FilterDialogControls c_;
};

}  // namespace kgl
