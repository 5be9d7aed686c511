#pragma once

#include <QDialog>

#include "core/app/AppData.h"
#include "core/platform/Prompter.h"

class QListWidget;
class QListWidgetItem;

namespace kgl {

// "Moje filtry": adds, edits, deletes and switches on or off the saved filters. Changes act on
// the filter list at once; the file is rewritten when the dialog closes, if anything changed. A
// file that cannot be written is told, with the offer to try again; the changes stay in the list
// either way, to be written at the next close or at the exit.
// Ends with 1 through "Zastosuj do widoku i zamknij", 0 through "Zamknij", 2 through Escape or
// the close box.
class CFiltersManager : public QDialog {
    Q_OBJECT
public:
    // `dictionaries` serve the filter dialog it opens.
    CFiltersManager(SavedFilters saved, const Dictionaries& dictionaries, Prompter& prompter,
                    QWidget* parent = nullptr);
    // A manager that goes without being closed writes its changes too.
    ~CFiltersManager() override;

    void done(int result) override;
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
    void MarkModified();
    // Writes the changes, asking again while the user wants it and the file cannot be written.
    void SaveChanges();

    SavedFilters saved_;
    const Dictionaries& dictionaries_;
    Prompter& prompter_;
    QListWidget* listFilters_;
    bool closed_ = false;
    bool filling_ = false;
};

}  // namespace kgl
