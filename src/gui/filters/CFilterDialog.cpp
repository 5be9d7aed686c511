/*
 * Edits one FILTER through a form. The constructor builds the controls, lays them out, fills the
 * lists from the dictionaries and shows the filter as FilterToForm converts it. Three constexpr
 * tables bind each form field to an edit, a sorted list or a check box, and a compile-time check
 * ties them to the filter's field table. ForEachField walks the tables in order, with an
 * Overloaded visitor choosing by widget type, for both ShowForm and ReadForm. accept checks the
 * read form and only then stores it into the filter and closes.
 */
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
#include <iterator>
#include <span>
#include <utility>

#include "core/filters/FilterFields.h"
#include "core/store/FieldTableChecks.h"
#include "desktop/TextCodec.h"
#include "gui/filters/SortedChoiceBox.h"
#include "gui/platform/Captions.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/Overloaded.h"

namespace kgl {

namespace {

// The first item of the country, type, body and ADR lists, standing for no condition on that
// field.
const std::string kNoCondition = "---";

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* DigitsEdit(const char* name) {
    // The pattern accepts only digits, and also an empty text, so a bound may be left blank.
    auto* edit = Named(new QLineEdit, name);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Puts the placeholder before the entries: {"A", "B"} becomes {"---", "A", "B"}.
std::vector<std::string> WithPlaceholder(std::span<const std::string> entries) {
    std::vector<std::string> items{kNoCondition};
    items.insert(items.end(), entries.begin(), entries.end());
    return items;
}

FilterDialogControls BuildControls() {
    // Designated initializers follow FilterDialogControls' declaration order, which is therefore
    // the order the widgets are created in.
    return {
        .name = Named(new QLineEdit, "editName"),
        .countryFrom = Named(new SortedChoiceBox, "comboCountryFrom"),
        .countryTo = Named(new SortedChoiceBox, "comboCountryTo"),
        .stateFrom = Named(new SortedChoiceBox, "comboStateFrom"),
        .stateTo = Named(new SortedChoiceBox, "comboStateTo"),
        .cityFrom = Named(new QLineEdit, "editCityFrom"),
        .cityTo = Named(new QLineEdit, "editCityTo"),
        .vehicles = Named(new QCheckBox(QStringLiteral("Pojazdy")), "checkVehicles"),
        .cargo = Named(new QCheckBox(QStringLiteral("Ładunki")), "checkCargo"),
        .type = Named(new SortedChoiceBox, "comboType"),
        .body = Named(new SortedChoiceBox, "comboBody"),
        .adr = Named(new SortedChoiceBox, "comboAdr"),
        .tonsMin = DigitsEdit("editTonsMin"),
        .tonsMax = DigitsEdit("editTonsMax"),
        .lengthMin = DigitsEdit("editLengthMin"),
        .lengthMax = DigitsEdit("editLengthMax"),
        .capacityMin = DigitsEdit("editCapacityMin"),
        .capacityMax = DigitsEdit("editCapacityMax"),
    };
}

// A field of the filter's table and the control that shows it.
template <class Widget>
using Binding = std::pair<const FilterField*, Widget * FilterDialogControls::*>;

// The fields typed into an edit. The bounds' edits take digits only, which read the same in
// every code page.
constexpr Binding<QLineEdit> kEdits[] = {
    {&FilterFieldNamed("name"), &FilterDialogControls::name},
    {&FilterFieldNamed("city_from"), &FilterDialogControls::cityFrom},
    {&FilterFieldNamed("city_to"), &FilterDialogControls::cityTo},
    {&FilterFieldNamed("tons_min"), &FilterDialogControls::tonsMin},
    {&FilterFieldNamed("tons_max"), &FilterDialogControls::tonsMax},
    {&FilterFieldNamed("length_min"), &FilterDialogControls::lengthMin},
    {&FilterFieldNamed("length_max"), &FilterDialogControls::lengthMax},
    {&FilterFieldNamed("capacity_min"), &FilterDialogControls::capacityMin},
    {&FilterFieldNamed("capacity_max"), &FilterDialogControls::capacityMax},
};

// The fields chosen from a list.
constexpr Binding<SortedChoiceBox> kChoices[] = {
    {&FilterFieldNamed("country_from"), &FilterDialogControls::countryFrom},
    {&FilterFieldNamed("country_to"), &FilterDialogControls::countryTo},
    {&FilterFieldNamed("state_from"), &FilterDialogControls::stateFrom},
    {&FilterFieldNamed("state_to"), &FilterDialogControls::stateTo},
    {&FilterFieldNamed("type"), &FilterDialogControls::type},
    {&FilterFieldNamed("body"), &FilterDialogControls::body},
    {&FilterFieldNamed("adr"), &FilterDialogControls::adr},
};

// The kinds of ads, ticked.
constexpr Binding<QCheckBox> kChecks[] = {
    {&FilterFieldNamed("vehicles"), &FilterDialogControls::vehicles},
    {&FilterFieldNamed("cargo"), &FilterDialogControls::cargo},
};

// Whether every field the editor shows is bound once, to a control of its kind.
consteval bool EachFormFieldBoundOnce() {
    // Classifies each field: a ChosenText field belongs in kChoices even when it has form text,
    // any other field with form text in kEdits, and a field with a form flag in kChecks.
    for (const FilterField& field : kFilterFields) {
        const bool chosen = field.kind == FilterFieldKind::ChosenText;
        const bool typed = field.formText != nullptr && !chosen;
        const bool ticked = field.formFlag != nullptr;
        int times = 0;
        for (const auto& binding : kEdits)
            times += binding.first == &field ? (typed ? 1 : 2) : 0;
        for (const auto& binding : kChoices)
            times += binding.first == &field ? (chosen ? 1 : 2) : 0;
        for (const auto& binding : kChecks)
            times += binding.first == &field ? (ticked ? 1 : 2) : 0;
        // A field the form does not show must appear in no table, so its expected count is 0.
        if (times != (typed || chosen || ticked ? 1 : 0))
            return false;
    }
    // With 9 edits, 7 lists and 2 check boxes, this holds only when MemberCount<FilterForm>() is
    // 18, so a form member without a binding fails too.
    return std::size(kEdits) + std::size(kChoices) + std::size(kChecks) ==
           MemberCount<FilterForm>();
}
static_assert(EachFormFieldBoundOnce(), "every field of the filter's table has its control");

}  // namespace

CFilterDialog::CFilterDialog(const Dictionaries& dictionaries, const std::vector<FILTER>& filters,
                             Prompter& prompter, FILTER& filter, bool temporary, QWidget* parent)
    : QDialog(parent),
      dictionaries_(dictionaries),
      filters_(filters),
      prompter_(prompter),
      m_pFilter(&filter),
      m_bTemporary(temporary),
      c_(BuildControls()) {
    setObjectName(QStringLiteral("filterDialog"));
    setWindowTitle(QStringLiteral("Filtr"));
    // ShowForm selects stored values among the lists' entries, so FillChoices must run before it.
    BuildLayout();
    FillChoices();
    // A temporary filter's name is shown but cannot be edited.
    c_.name->setEnabled(!m_bTemporary);
    // The temporary flag is passed on to FilterToForm as well, so the form shown can depend on it.
    ShowForm(FilterToForm(*m_pFilter, m_bTemporary));
}

void CFilterDialog::BuildLayout() {
    auto* nameGroup = new QGroupBox(QStringLiteral("Nazwa filtru"));
    auto* nameLayout = new QVBoxLayout(nameGroup);
    // The name edit has no caption of its own, so the group's title gives it its accessible name.
    c_.name->setAccessibleName(nameGroup->title());
    nameLayout->addWidget(c_.name);

    // Route: "Od" and "Do" columns over the country, voivodeship and city rows.
    auto* routeGroup = new QGroupBox(QStringLiteral("Trasa przejazdu"));
    auto* route = new QGridLayout(routeGroup);
    route->addWidget(new QLabel(QStringLiteral("Od")), 0, 1);
    route->addWidget(new QLabel(QStringLiteral("Do")), 0, 2);
    route->addWidget(
        RowCaption(QStringLiteral("&Kraj"), QStringLiteral("Kraj"), c_.countryFrom, c_.countryTo),
        1, 0);
    route->addWidget(c_.countryFrom, 1, 1);
    route->addWidget(c_.countryTo, 1, 2);
    route->addWidget(RowCaption(QStringLiteral("&Województwo"), QStringLiteral("Województwo"),
                                c_.stateFrom, c_.stateTo),
                     2, 0);
    route->addWidget(c_.stateFrom, 2, 1);
    route->addWidget(c_.stateTo, 2, 2);
    route->addWidget(
        RowCaption(QStringLiteral("&Miasto"), QStringLiteral("Miasto"), c_.cityFrom, c_.cityTo), 3,
        0);
    route->addWidget(c_.cityFrom, 3, 1);
    route->addWidget(c_.cityTo, 3, 2);
    // Both route columns stretch equally, so "Od" and "Do" keep the same width.
    route->setColumnStretch(1, 1);
    route->setColumnStretch(2, 1);
    const FontUnits units(*this);
    // The lists share their columns' width with the city fields.
    for (QLineEdit* field : {c_.cityFrom, c_.cityTo})
        field->setMinimumWidth(units.X(87));

    auto* kindsGroup = new QGroupBox(QStringLiteral("Rodzaj ogłoszeń"));
    auto* kinds = new QVBoxLayout(kindsGroup);
    kinds->addWidget(c_.vehicles);
    kinds->addWidget(c_.cargo);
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
        {"&Typ", c_.type}, {"N&adwozie", c_.body}, {"AD&R", c_.adr}};
    const std::initializer_list<std::tuple<const char*, const char*, QLineEdit*, QLineEdit*>>
        ranges = {{"To&ny", "Tony", c_.tonsMin, c_.tonsMax},
                  {"Dłu&gość", "Długość", c_.lengthMin, c_.lengthMax},
                  {"O&bjętość", "Objętość", c_.capacityMin, c_.capacityMax}};
    // Lists go in columns 0 and 1 from row 1, below the "Od" and "Do" header row; the ranges reuse
    // rows 1 to 3 in columns 3 to 6.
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
        // A fixed width, so the bounds of all three ranges line up under "Od" and "Do".
        from->setFixedWidth(units.X(53));
        to->setFixedWidth(units.X(53));
        features->addWidget(from, row, 4);
        features->addWidget(new QLabel(QStringLiteral("-")), row, 5);
        features->addWidget(to, row, 6);
        ++row;
    }
    // Column 2 stays empty and its minimum width separates the lists from the ranges; column 7
    // takes all the extra width, keeping the rest to the left.
    features->setColumnMinimumWidth(1, units.X(70));
    features->setColumnMinimumWidth(2, units.X(12));
    features->setColumnStretch(7, 1);

    auto* okButton = Named(new QPushButton(QStringLiteral("OK")), "buttonOk");
    auto* cancelButton = Named(new QPushButton(QStringLiteral("Anuluj")), "buttonCancel");
    okButton->setDefault(true);
    okButton->setMinimumWidth(units.X(66));
    cancelButton->setMinimumWidth(units.X(60));
    // A voivodeship left chosen under another country would never match.
    for (const auto& route :
         {std::pair{c_.countryFrom, c_.stateFrom}, std::pair{c_.countryTo, c_.stateTo}}) {
        SortedChoiceBox* country = route.first;
        SortedChoiceBox* state = route.second;
        // The state list is the connection's context, so the connection ends with it. When the
        // newly chosen country has no voivodeships, the state list returns to item 0, the empty
        // entry FillChoices puts first.
        connect(country, &QComboBox::currentIndexChanged, state, [country, state] {
            if (!CountryHasStates(country->Chosen()) && state->count() > 0)
                state->setCurrentIndex(0);
        });
    }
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
    QWidget* order[] = {c_.name,     c_.countryFrom, c_.countryTo,   c_.stateFrom, c_.stateTo,
                        c_.cityFrom, c_.cityTo,      c_.vehicles,    c_.cargo,     c_.type,
                        c_.tonsMin,  c_.tonsMax,     c_.body,        c_.lengthMin, c_.lengthMax,
                        c_.adr,      c_.capacityMin, c_.capacityMax, okButton,     cancelButton};
    // Chains each widget to the next: 20 widgets give 19 setTabOrder calls, ending on "Anuluj".
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The initial size is in font units, so it grows with the font.
    resize(units.X(333), units.Y(240));
}

void CFilterDialog::FillChoices() {
    const Dictionaries& dictionaries = dictionaries_;
    for (SortedChoiceBox* country : {c_.countryFrom, c_.countryTo}) {
        // Each list gets its own copy, with the placeholder first.
        country->SetEntries(WithPlaceholder(dictionaries.countries()));
    }
    // The state lists' "any" is an empty first item, so every voivodeship can be chosen.
    for (SortedChoiceBox* state : {c_.stateFrom, c_.stateTo}) {
        const auto states = dictionaries.states();
        std::vector<std::string> entries{std::string()};
        entries.insert(entries.end(), states.begin(), states.end());
        state->SetEntries(std::move(entries));
    }
    c_.type->SetEntries(WithPlaceholder(dictionaries.types()));
    c_.body->SetEntries(WithPlaceholder(dictionaries.bodies()));
    // ADR offers fixed choices instead of a dictionary: no condition, "TAK" or "NIE".
    c_.adr->SetEntries({kNoCondition, "TAK", "NIE"});
    for (SortedChoiceBox* combo :
         {c_.countryFrom, c_.countryTo, c_.stateFrom, c_.stateTo, c_.type, c_.body, c_.adr}) {
        // Starts each list on its first item, the no-condition or empty entry; a list without
        // items is left with no selection (-1).
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

template <class Visit>
void CFilterDialog::ForEachField(Visit&& visit) const {
    // Visit order is edits, lists, then check boxes; text fields pass a string member pointer and
    // check boxes a bool one, which picks the matching lambda.
    for (const auto& [field, edit] : kEdits)
        visit(field->formText, c_.*edit);
    for (const auto& [field, combo] : kChoices)
        visit(field->formText, c_.*combo);
    for (const auto& [field, check] : kChecks)
        visit(field->formFlag, c_.*check);
}

void CFilterDialog::ShowForm(const FilterForm& form) {
    ForEachField(Overloaded{
        [&](std::string FilterForm::*field, QLineEdit* edit) {
            // Stored text is in code page 1250 and converted for display; ReadForm converts it
            // back.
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
            // The list's chosen entry is stored as it is, with no code-page conversion here.
            form.*field = combo->Chosen();
        },
        [&](bool FilterForm::*field, const QCheckBox* check) { form.*field = check->isChecked(); },
    });
    return form;
}

void CFilterDialog::accept() {
    const FilterForm form = ReadForm();
    // The form is checked before anything is stored; the edited filter, the whole list of filters
    // and the temporary flag all go to the check.
    const FilterFormError error = CheckFilterForm(form, *m_pFilter, filters_, m_bTemporary);
    if (error != FilterFormError::None) {
        // The dialog stays open with the user's entries, so they can be corrected and confirmed
        // again.
        prompter_.ShowMessage(FilterFormMessage(error), "", MessageIcon::Information);
        return;
    }
    // Only a form that passed the check reaches the filter; "Anuluj" rejects without storing,
    // leaving the filter as it was.
    StoreFilterForm(form, m_bTemporary, *m_pFilter);
    QDialog::accept();
}

}  // namespace kgl
