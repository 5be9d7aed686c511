#include "gui/filters/CFilterDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <span>

#include "desktop/TextCodec.h"
#include "gui/filters/SortedChoiceBox.h"
#include "gui/platform/Captions.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Overloaded.h"

namespace kgl {

namespace {

const std::string kNoCondition = "---";

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* DigitsEdit(const char* name) {
    auto* edit = Named(new QLineEdit, name);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

std::vector<std::string> WithPlaceholder(std::span<const std::string> entries) {
    std::vector<std::string> items{kNoCondition};
    items.insert(items.end(), entries.begin(), entries.end());
    return items;
}

}  // namespace

CFilterDialog::CFilterDialog(AppData& app, Prompter& prompter, FILTER& filter, bool temporary,
                             QWidget* parent)
    : QDialog(parent),
      app_(app),
      prompter_(prompter),
      m_pFilter(&filter),
      m_bTemporary(temporary),
      editName_(Named(new QLineEdit, "editName")),
      comboCountryFrom_(Named(new SortedChoiceBox, "comboCountryFrom")),
      comboCountryTo_(Named(new SortedChoiceBox, "comboCountryTo")),
      comboStateFrom_(Named(new SortedChoiceBox, "comboStateFrom")),
      comboStateTo_(Named(new SortedChoiceBox, "comboStateTo")),
      editCityFrom_(Named(new QLineEdit, "editCityFrom")),
      editCityTo_(Named(new QLineEdit, "editCityTo")),
      checkVehicles_(Named(new QCheckBox(QStringLiteral("Pojazdy")), "checkVehicles")),
      checkCargo_(Named(new QCheckBox(QStringLiteral("Ładunki")), "checkCargo")),
      comboType_(Named(new SortedChoiceBox, "comboType")),
      comboBody_(Named(new SortedChoiceBox, "comboBody")),
      comboAdr_(Named(new SortedChoiceBox, "comboAdr")),
      editTonsMin_(DigitsEdit("editTonsMin")),
      editTonsMax_(DigitsEdit("editTonsMax")),
      editLengthMin_(DigitsEdit("editLengthMin")),
      editLengthMax_(DigitsEdit("editLengthMax")),
      editCapacityMin_(DigitsEdit("editCapacityMin")),
      editCapacityMax_(DigitsEdit("editCapacityMax")) {
    setObjectName(QStringLiteral("filterDialog"));
    setWindowTitle(QStringLiteral("Filtr"));
    BuildLayout();
    FillChoices();
    editName_->setEnabled(!m_bTemporary);
    ShowForm(FilterToForm(*m_pFilter, m_bTemporary));
}

void CFilterDialog::BuildLayout() {
    auto* nameGroup = new QGroupBox(QStringLiteral("Nazwa filtru"));
    auto* nameLayout = new QVBoxLayout(nameGroup);
    editName_->setAccessibleName(nameGroup->title());
    nameLayout->addWidget(editName_);

    // Route: "Od" and "Do" columns over the country, voivodeship and city rows.
    auto* routeGroup = new QGroupBox(QStringLiteral("Trasa przejazdu"));
    auto* route = new QGridLayout(routeGroup);
    route->addWidget(new QLabel(QStringLiteral("Od")), 0, 1);
    route->addWidget(new QLabel(QStringLiteral("Do")), 0, 2);
    route->addWidget(RowCaption(QStringLiteral("&Kraj"), QStringLiteral("Kraj"), comboCountryFrom_,
                                comboCountryTo_),
                     1, 0);
    route->addWidget(comboCountryFrom_, 1, 1);
    route->addWidget(comboCountryTo_, 1, 2);
    route->addWidget(RowCaption(QStringLiteral("&Województwo"), QStringLiteral("Województwo"),
                                comboStateFrom_, comboStateTo_),
                     2, 0);
    route->addWidget(comboStateFrom_, 2, 1);
    route->addWidget(comboStateTo_, 2, 2);
    route->addWidget(
        RowCaption(QStringLiteral("&Miasto"), QStringLiteral("Miasto"), editCityFrom_, editCityTo_),
        3, 0);
    route->addWidget(editCityFrom_, 3, 1);
    route->addWidget(editCityTo_, 3, 2);
    route->setColumnStretch(1, 1);
    route->setColumnStretch(2, 1);
    const FontUnits units(*this);
    // The lists share their columns' width with the city fields.
    for (QLineEdit* field : {editCityFrom_, editCityTo_})
        field->setMinimumWidth(units.X(87));

    auto* kindsGroup = new QGroupBox(QStringLiteral("Rodzaj ogłoszeń"));
    auto* kinds = new QVBoxLayout(kindsGroup);
    kinds->addWidget(checkVehicles_);
    kinds->addWidget(checkCargo_);
    kinds->addStretch();

    auto* upper = new QHBoxLayout;
    upper->addWidget(routeGroup, 1);
    upper->addWidget(kindsGroup);

    // Features: the three lists on the left, the three ranges on the right.
    auto* featuresGroup = new QGroupBox(QStringLiteral("Cechy pojazdu"));
    auto* features = new QGridLayout(featuresGroup);
    features->addWidget(new QLabel(QStringLiteral("Od")), 0, 4, Qt::AlignLeft);
    features->addWidget(new QLabel(QStringLiteral("Do")), 0, 6, Qt::AlignLeft);
    const std::initializer_list<std::pair<const char*, SortedChoiceBox*>> lists = {
        {"&Typ", comboType_}, {"N&adwozie", comboBody_}, {"AD&R", comboAdr_}};
    const std::initializer_list<std::tuple<const char*, const char*, QLineEdit*, QLineEdit*>>
        ranges = {{"To&ny", "Tony", editTonsMin_, editTonsMax_},
                  {"Dłu&gość", "Długość", editLengthMin_, editLengthMax_},
                  {"O&bjętość", "Objętość", editCapacityMin_, editCapacityMax_}};
    int row = 1;
    for (const auto& [label, combo] : lists) {
        features->addWidget(Caption(QString::fromUtf8(label), combo), row, 0);
        features->addWidget(combo, row, 1);
        ++row;
    }
    row = 1;
    for (const auto& [label, name, from, to] : ranges) {
        features->addWidget(RowCaption(QString::fromUtf8(label), QString::fromUtf8(name), from, to),
                            row, 3);
        from->setFixedWidth(units.X(53));
        to->setFixedWidth(units.X(53));
        features->addWidget(from, row, 4);
        features->addWidget(new QLabel(QStringLiteral("-")), row, 5);
        features->addWidget(to, row, 6);
        ++row;
    }
    features->setColumnMinimumWidth(1, units.X(70));
    features->setColumnMinimumWidth(2, units.X(12));
    features->setColumnStretch(7, 1);

    auto* okButton = Named(new QPushButton(QStringLiteral("Ok")), "buttonOk");
    auto* cancelButton = Named(new QPushButton(QStringLiteral("Anuluj")), "buttonCancel");
    okButton->setDefault(true);
    okButton->setMinimumWidth(units.X(66));
    cancelButton->setMinimumWidth(units.X(60));
    connect(okButton, &QPushButton::clicked, this, &CFilterDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CFilterDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addLayout(upper);
    layout->addWidget(featuresGroup);
    layout->addStretch();
    layout->addLayout(buttons);

    // Reading order, as the dialog is laid out.
    QWidget* order[] = {editName_,        comboCountryFrom_, comboCountryTo_, comboStateFrom_,
                        comboStateTo_,    editCityFrom_,     editCityTo_,     checkVehicles_,
                        checkCargo_,      comboType_,        editTonsMin_,    editTonsMax_,
                        comboBody_,       editLengthMin_,    editLengthMax_,  comboAdr_,
                        editCapacityMin_, editCapacityMax_,  okButton,        cancelButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(units.X(333), units.Y(240));
}

void CFilterDialog::FillChoices() {
    const Dictionaries& dictionaries = app_.dictionaries;
    for (SortedChoiceBox* country : {comboCountryFrom_, comboCountryTo_}) {
        country->SetEntries(WithPlaceholder(dictionaries.countries()));
    }
    // The state lists have no "---": their first item stands for no condition.
    for (SortedChoiceBox* state : {comboStateFrom_, comboStateTo_}) {
        const auto states = dictionaries.states();
        state->SetEntries(std::vector<std::string>(states.begin(), states.end()));
    }
    comboType_->SetEntries(WithPlaceholder(dictionaries.types()));
    comboBody_->SetEntries(WithPlaceholder(dictionaries.bodies()));
    comboAdr_->SetEntries({kNoCondition, "TAK", "NIE"});
    for (SortedChoiceBox* combo : {comboCountryFrom_, comboCountryTo_, comboStateFrom_,
                                   comboStateTo_, comboType_, comboBody_, comboAdr_}) {
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

template <class Visit>
void CFilterDialog::ForEachField(Visit&& visit) const {
    visit(&FilterForm::name, editName_);
    visit(&FilterForm::country_from, comboCountryFrom_);
    visit(&FilterForm::country_to, comboCountryTo_);
    visit(&FilterForm::state_from, comboStateFrom_);
    visit(&FilterForm::state_to, comboStateTo_);
    visit(&FilterForm::city_from, editCityFrom_);
    visit(&FilterForm::city_to, editCityTo_);
    visit(&FilterForm::vehicles, checkVehicles_);
    visit(&FilterForm::cargo, checkCargo_);
    visit(&FilterForm::type, comboType_);
    visit(&FilterForm::body, comboBody_);
    visit(&FilterForm::adr, comboAdr_);
    // The bounds' edits take digits only, which read the same in every code page.
    visit(&FilterForm::tons_min, editTonsMin_);
    visit(&FilterForm::tons_max, editTonsMax_);
    visit(&FilterForm::length_min, editLengthMin_);
    visit(&FilterForm::length_max, editLengthMax_);
    visit(&FilterForm::capacity_min, editCapacityMin_);
    visit(&FilterForm::capacity_max, editCapacityMax_);
}

void CFilterDialog::ShowForm(const FilterForm& form) {
    ForEachField(Overloaded{
        [&](std::string FilterForm::*field, QLineEdit* edit) {
            edit->setText(FromCp1250(form.*field));
        },
        [&](std::string FilterForm::*field, SortedChoiceBox* combo) {
            combo->SelectStored(form.*field);
        },
        [&](bool FilterForm::*field, QCheckBox* check) { check->setChecked(form.*field); },
    });
}

FilterForm CFilterDialog::ReadForm() const {
    FilterForm form;
    ForEachField(Overloaded{
        [&](std::string FilterForm::*field, const QLineEdit* edit) {
            form.*field = ToCp1250(edit->text());
        },
        [&](std::string FilterForm::*field, const SortedChoiceBox* combo) {
            form.*field = combo->Chosen();
        },
        [&](bool FilterForm::*field, const QCheckBox* check) { form.*field = check->isChecked(); },
    });
    return form;
}

void CFilterDialog::accept() {
    const FilterForm form = ReadForm();
    const FilterFormError error = CheckFilterForm(form, *m_pFilter, app_.filters, m_bTemporary);
    if (error != FilterFormError::None) {
        prompter_.ShowMessage(FilterFormMessage(error), "", MessageIcon::Information);
        return;
    }
    StoreFilterForm(form, m_bTemporary, *m_pFilter);
    QDialog::accept();
}

}  // namespace kgl
