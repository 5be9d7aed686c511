#pragma once

#include <QDialog>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/adeditor/AdCheck.h"
#include "core/adeditor/AdForm.h"
#include "core/adeditor/AdLists.h"
#include "core/app/Services.h"
#include "core/store/Adv.h"
#include "core/store/Dictionaries.h"
#include "gui/adeditor/AdDialogControls.h"

namespace kgl {

class CMyComboBox;
class UrlOpener;

enum class AdDialogMode { View = 0, Add = 1, Edit = 2 };

// The ad dialog: publishes a new ad (add mode), changes one of the user's own ads (edit mode),
// or shows another company's ad with its contact data and a way to write to the advertiser
// (view mode). Sending is one "add.php" request; the dialog closes once the service took the ad
// and changes nothing locally.
//
// Publishing, from the main menu:
//   CAddDialog dialog(app.dictionaries, services, this);
//   dialog.SetMode(AdDialogMode::Add);
//   dialog.SetKind('L');  // 'L' cargo, 'P' vehicle (the default)
//   dialog.exec();
//
// Opening a stored ad, from the ad list:
//   CAddDialog dialog(app.dictionaries, services, this);
//   dialog.LoadAd(ad);  // kind, numbers, dates, lists, texts and contact data of the record
//   dialog.SetMode(own ? AdDialogMode::Edit : AdDialogMode::View);
//   dialog.exec();
//
// Mode, kind and ad are taken when the dialog is first shown; set them before.
class CAddDialog : public QDialog {
    Q_OBJECT
public:
    // `dictionaries` fill the lists of countries, regions and vehicle kinds.
    CAddDialog(const Dictionaries& dictionaries, const Services& services,
               QWidget* parent = nullptr);
    ~CAddDialog() override;

    void SetMode(AdDialogMode mode) { mode_ = mode; }
    AdDialogMode Mode() const { return mode_; }
    void SetKind(char pl) { pl_ = pl; }
    void LoadAd(const ADV& ad);

    // Where "Zobacz WWW" and "Zobacz wizytówkę" open their pages; the desktop's browser unless
    // set.
    void SetUrlOpener(UrlOpener& opener) { opener_ = &opener; }

    const AdDialogControls& Controls() const { return c_; }

public Q_SLOTS:
    // "Zamknij", Escape and the close box: a changed ad closes only once the user lets it go.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ListBinding {
        AdList list;
        CMyComboBox* combo;
        std::string stored;  // the stored ad's text for the list
    };

    void Open();
    void FillLists();
    void ApplyMode();
    void ShowStoredDates();

    void OnSend();
    // Takes the user to the field of the first problem the box named.
    void FocusFirstProblem(const std::vector<AdProblem>& problems);
    void OnPickDate(bool start);
    void OnShowWeb();
    void OnShowCard();
    void OnWriteMessage();

    AdForm ReadForm() const;
    std::string ListText(const ListBinding& binding) const;

    const Dictionaries& dictionaries_;
    Services services_;
    std::unique_ptr<UrlOpener> desktopOpener_;
    UrlOpener* opener_;
    AdDialogControls c_;
    ListBinding lists_[7];

    AdDialogMode mode_ = AdDialogMode::View;
    char pl_ = 'P';
    int32_t id_ = 0;
    int32_t cardId_ = 0;
    std::string login_;  // the advertiser, to whom "Napisz wiadomość" writes
    std::time_t start_;
    std::time_t end_;
    std::time_t earliest_;
    std::time_t latest_;
    // The validity as a stored ad gives it (wire form); empty for a new ad.
    std::string storedFrom_;
    std::string storedTo_;
    bool opened_ = false;
    // The form as it opened; a form that differs from it holds the user's changes.
    AdForm opening_;
};

}  // namespace kgl
