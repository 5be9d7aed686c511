#pragma once

#include <QDialog>

#include "core/app/AppData.h"
#include "core/platform/Prompter.h"

class QListWidget;
class QListWidgetItem;

namespace kgl {

// "Moje filtry": adds, edits, deletes and switches on or off the saved filters. Changes act on
// the filter list at once; the file is rewritten when the dialog goes, if anything changed.
// Ends with 1 through "Zastosuj do widoku i zamknij", 0 through "Zamknij", 2 through Escape or
// the close box.
class CFiltersManager : public QDialog {
    Q_OBJECT
public:
    CFiltersManager(AppData& app, Prompter& prompter, QWidget* parent = nullptr);
    ~CFiltersManager() override;

    void reject() override;

private:
    void BuildLayout();
    void FillFilterList(bool keepSelection);
    int SelectedFilter() const;
    void OnCheckChanged();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnApply();

    AppData& app_;
    Prompter& prompter_;
    QListWidget* listFilters_;
    bool m_bModified = false;
    bool filling_ = false;
};

}  // namespace kgl
