#pragma once

#include <QDialog>

#include "core/app/AppData.h"
#include "core/filters/FilterForm.h"
#include "core/platform/Prompter.h"

class QCheckBox;
class QLineEdit;

namespace kgl {

class SortedChoiceBox;

// "Filtr": edits one filter record in place. The record changes only when "Ok" passes the
// checks; the temporary filter is edited without a name.
class CFilterDialog : public QDialog {
    Q_OBJECT
public:
    CFilterDialog(AppData& app, Prompter& prompter, FILTER& filter, bool temporary,
                  QWidget* parent = nullptr);

    void accept() override;

private:
    void BuildLayout();
    void FillChoices();
    void ShowForm(const FilterForm& form);
    FilterForm ReadForm() const;
    // Calls `visit(formField, widget)` for every field of the form with the widget that shows it.
    template <class Visit>
    void ForEachField(Visit&& visit) const;

    AppData& app_;
    Prompter& prompter_;
    FILTER* const m_pFilter;
    const bool m_bTemporary;

    QLineEdit* editName_;
    SortedChoiceBox* comboCountryFrom_;
    SortedChoiceBox* comboCountryTo_;
    SortedChoiceBox* comboStateFrom_;
    SortedChoiceBox* comboStateTo_;
    QLineEdit* editCityFrom_;
    QLineEdit* editCityTo_;
    QCheckBox* checkVehicles_;
    QCheckBox* checkCargo_;
    SortedChoiceBox* comboType_;
    SortedChoiceBox* comboBody_;
    SortedChoiceBox* comboAdr_;
    QLineEdit* editTonsMin_;
    QLineEdit* editTonsMax_;
    QLineEdit* editLengthMin_;
    QLineEdit* editLengthMax_;
    QLineEdit* editCapacityMin_;
    QLineEdit* editCapacityMax_;
};

}  // namespace kgl
