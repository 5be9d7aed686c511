/*
 * Lets the user keep the saved filter list. Each row shows a filter's name, decoded from
 * Windows-1250, with a check box for its active flag. Rows are sorted by name, so each row carries
 * its filter's index in saved_.filters as item data. Adding, editing, deleting and ticking act on
 * saved_ at once and set its unsaved flag, and the list is then rebuilt from saved_. The file is
 * written in SaveChanges, called from done or, if done never ran, from the destructor; filling_
 * keeps a rebuild from being taken for user ticks.
 */
#include "gui/filters/CFiltersManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "core/app/Settings.h"
#include "core/filters/FilterCommands.h"
#include "core/filters/FilterList.h"
#include "desktop/TextCodec.h"
#include "gui/filters/CFilterDialog.h"
#include "gui/platform/FontUnits.h"
#include "gui/platform/PolishSort.h"

namespace kgl {

namespace {

// Gives the new button an object name, under which findChild can find it.
QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

CFiltersManager::CFiltersManager(SavedFilters saved, const Dictionaries& dictionaries,
                                 Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      saved_(saved),
      dictionaries_(dictionaries),
      prompter_(prompter),
      listFilters_(new QListWidget) {
    setObjectName(QStringLiteral("filtersManager"));
    setWindowTitle(QStringLiteral("Moje filtry"));
    BuildLayout();
    FillFilterList(true);
    listFilters_->setFocus();
}

CFiltersManager::~CFiltersManager() {
    // Skipped after done, which has already tried to save; if the user declined to try again
    // there, this keeps the question from coming back.
    if (!closed_)
        SaveChanges();
}

void CFiltersManager::done(int result) {
    // Set before saving so that the destructor does not repeat the save; the close button, the
    // apply button and reject all end here.
    closed_ = true;
    SaveChanges();
    QDialog::done(result);
}

void CFiltersManager::SaveChanges() {
    // Loops only while a failed write is followed by Yes; a success or a No ends it, and after a
    // No the changes stay in saved_.
    while (saved_.unsaved) {
        const SaveOutcome outcome = SaveFilterChanges(saved_);
        if (outcome.ok())
            return;
        const std::string text =
            SaveOutcomeText(outcome, SaveReason::Filters) + "\n\n" + kSaveFiltersAgainQuestion;
        if (!prompter_.AskYesNo(text, "Błąd", MessageIcon::Error))
            return;
    }
}

void CFiltersManager::MarkModified() {
    saved_.unsaved = true;
}

void CFiltersManager::BuildLayout() {
    listFilters_->setObjectName(QStringLiteral("listFilters"));
    // The list has no caption; the window is about it.
    listFilters_->setAccessibleName(windowTitle());
    auto* addButton = Button(QStringLiteral("Dodaj"), "buttonAdd");
    auto* deleteButton = Button(QStringLiteral("Usuń"), "buttonDelete");
    auto* editButton = Button(QStringLiteral("Edytuj"), "buttonEdit");
    auto* applyButton = Button(QStringLiteral("Zastosuj do widoku i zamknij"), "buttonApply");
    auto* closeButton = Button(QStringLiteral("Zamknij"), "buttonClose");
    // Widths are in font units, so the buttons grow with the dialog's font.
    const FontUnits units(*this);
    for (QPushButton* button : {addButton, deleteButton, editButton})
        button->setMinimumWidth(units.X(72));
    for (QPushButton* button : {applyButton, closeButton})
        button->setMinimumWidth(units.X(108));
    auto* hint = new QLabel(QStringLiteral(
        "Zaznacz pole przy nazwie filtru, aby był on uwzględniany podczas przeszukiwania "
        "ogłoszeń."));
    hint->setObjectName(QStringLiteral("labelHint"));
    hint->setWordWrap(true);
    hint->setFixedWidth(units.X(212));

    // Under the list: the row of editing buttons above the hint on the left, the two closing
    // buttons one above the other on the right.
    auto* editing = new QHBoxLayout;
    editing->addWidget(addButton);
    editing->addWidget(deleteButton);
    editing->addWidget(editButton);
    editing->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(editing);
    left->addStretch();
    left->addWidget(hint);
    auto* right = new QVBoxLayout;
    right->addSpacing(9);
    right->addWidget(applyButton);
    right->addWidget(closeButton);
    auto* lower = new QHBoxLayout;
    lower->addLayout(left, 1);
    lower->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listFilters_, 1);
    layout->addLayout(lower);
    resize(units.X(403), units.Y(233));

    connect(listFilters_, &QListWidget::itemChanged, this, &CFiltersManager::OnCheckChanged);
    connect(listFilters_, &QListWidget::itemDoubleClicked, this, &CFiltersManager::OnEdit);
    connect(addButton, &QPushButton::clicked, this, &CFiltersManager::OnAdd);
    connect(deleteButton, &QPushButton::clicked, this, &CFiltersManager::OnDelete);
    connect(editButton, &QPushButton::clicked, this, &CFiltersManager::OnEdit);
    connect(applyButton, &QPushButton::clicked, this, &CFiltersManager::OnApply);
    // The close button ends with kFiltersManagerClosed; Escape and the close box go through reject
    // instead.
    connect(closeButton, &QPushButton::clicked, this, [this] { done(kFiltersManagerClosed); });
}

void CFiltersManager::reject() {
    done(kFiltersManagerCancelled);
}

void CFiltersManager::FillFilterList(bool keepSelection) {
    // The selection is remembered as a filter index, not a row number, because the rows are sorted
    // again on each rebuild.
    const int selected = keepSelection ? SelectedFilter() : -1;
    // clear and setCheckState below emit itemChanged; while filling_ is set, OnCheckChanged
    // ignores them.
    filling_ = true;
    listFilters_->clear();

    std::vector<QString> names;
    names.reserve(saved_.filters.size());
    for (const FILTER& filter : saved_.filters)
        names.push_back(FromCp1250(filter.name));
    // Sorts row indices, not the filters, so saved_.filters keeps its order, and stable_sort keeps
    // equal names in stored order. For example, stored names B, A give rows [1, 0]: the top item
    // shows A and holds index 1.
    std::vector<int> rows(saved_.filters.size());
    std::iota(rows.begin(), rows.end(), 0);
    const PolishOrder order;
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return order(names[a], names[b]); });

    for (int index : rows) {
        auto* item = new QListWidgetItem(names[index], listFilters_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The stored index that each handler uses to reach the filter behind a row.
        item->setData(Qt::UserRole, index);
        item->setCheckState(saved_.filters[index].active ? Qt::Checked : Qt::Unchecked);
        if (index == selected)
            listFilters_->setCurrentItem(item);
    }
    filling_ = false;
}

// The filter-list index in the selected row's item data; -1 without a selection.
int CFiltersManager::SelectedFilter() const {
    const QList<QListWidgetItem*> selected = listFilters_->selectedItems();
    if (selected.isEmpty())
        return -1;
    return selected.front()->data(Qt::UserRole).toInt();
}

void CFiltersManager::OnCheckChanged() {
    if (filling_)
        return;
    // Compares every row with its filter instead of finding the one item that changed, and marks
    // the list modified only where a flag really differs.
    for (int row = 0; row < listFilters_->count(); ++row) {
        const QListWidgetItem* item = listFilters_->item(row);
        FILTER& filter = saved_.filters[item->data(Qt::UserRole).toInt()];
        const bool ticked = item->checkState() == Qt::Checked;
        if (filter.active != ticked) {
            filter.active = ticked;
            MarkModified();
        }
    }
}

void CFiltersManager::OnAdd() {
    FILTER filter;
    // Edits a fresh record, which is appended only on Ok; the saved list is passed so the new name
    // can be checked against the existing ones.
    CFilterDialog dialog(dictionaries_, saved_.filters, prompter_, filter, false, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    filter.active = true;
    saved_.filters.push_back(std::move(filter));
    MarkModified();
    // push_back leaves the existing indices unchanged, so the old selection is still valid.
    FillFilterList(true);
}

void CFiltersManager::OnEdit() {
    const int index = SelectedFilter();
    if (index < 0)
        return;
    // Edits the record in place; the dialog changes it only when Ok passes its checks.
    CFilterDialog dialog(dictionaries_, saved_.filters, prompter_, saved_.filters[index], false,
                         this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MarkModified();
    FillFilterList(true);
}

void CFiltersManager::OnDelete() {
    const int index = SelectedFilter();
    if (index < 0)
        return;
    const QString question = QStringLiteral("Czy na pewno usunąć filtr „%1”?")
                                 .arg(FromCp1250(saved_.filters[index].name));
    if (!prompter_.AskYesNo(question.toStdString(), "Potwierdź usunięcie", MessageIcon::Question)) {
        return;
    }
    // Erasing moves every later index down by one, so the rebuild does not try to keep the old
    // selection.
    saved_.filters.erase(saved_.filters.begin() + index);
    MarkModified();
    FillFilterList(false);
}

void CFiltersManager::OnApply() {
    // Closes with kFiltersManagerApplied only when at least one filter is ticked; otherwise the
    // dialog stays open and shows a message.
    if (CountActiveFilters(saved_.filters) > 0) {
        done(kFiltersManagerApplied);
        return;
    }
    prompter_.ShowMessage(kNoActiveFiltersToApplyMessage, "", MessageIcon::Information);
}

}  // namespace kgl
