// The main window's commands: every menu item, paging button and tray command in one table.

#include <QMenuBar>
#include <map>
#include <optional>

#include "gui/adeditor/CAddDialog.h"
#include "gui/company/CCompanyDlg.h"
#include "gui/mainwnd/CAboutDlg.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/PagingBar.h"
#include "gui/messages/CNewMessageDialog.h"
#include "gui/settings/CSettingsDialog.h"

namespace kgl {

// Each row ties a command id to its menu place, item text, separator flag, shortcut, optional
// paging-bar action getter and handler. The handlers are captureless lambdas, which is what lets
// them sit in a constexpr table as plain function pointers. Row order is the order of the items
// within each menu.
std::span<const CMainFrame::CommandRow> CMainFrame::Commands() {
    using P = CommandPlace;
    // UnknownKey marks a row without a shortcut; BuildMenu skips setShortcut for such rows.
    constexpr auto kNoKey = QKeySequence::UnknownKey;
    // The handlers are written here, so they reach the window's members.
    static constexpr CommandRow kCommands[] = {
        {kCompanyProfile, P::Program, "Mój profil", false, kNoKey, nullptr,
         [](CMainFrame& f) {
             // The dialog lives on the handler's stack: exec blocks until it closes, and the
             // dialog is destroyed when the lambda returns.
             CCompanyDlg company(f.data_.dictionaries, f.data_.data_dir, f.services_, f.data_.login,
                                 &f);
             company.exec();
         }},
        {kSettings, P::Program, "Ustawienia programu", false, kNoKey, nullptr,
         [](CMainFrame& f) {
             CSettingsDialog dialog(AccountSettingsOf(f.data_), f.account_, f.services_.prompter,
                                    true, &f);
             dialog.exec();
         }},
        {kExportView, P::Program, "&Eksportuj widok do pliku…", true, kNoKey, nullptr,
         [](CMainFrame& f) { f.ExportView(); }},
        {kPrint, P::Program, "&Drukuj…", false, QKeySequence::Print, nullptr,
         [](CMainFrame& f) { f.Print(); }},
        {kClose, P::Program, "Zamknij", true, kNoKey, nullptr,
         [](CMainFrame& f) { f.EndProgram(); }},

        {kViewNewVehicles, P::SeeNew, "Pojazdy", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::NewVehicles); }},
        {kViewNewCargo, P::SeeNew, "Ładunki", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::NewCargo); }},
        {kViewNewAll, P::SeeNew, "Pojazdy i ładunki", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::NewAds); }},
        {kViewAllVehicles, P::SeeAll, "Pojazdy", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::AllVehicles); }},
        {kViewAllCargo, P::SeeAll, "Ładunki", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::AllCargo); }},
        {kViewAll, P::SeeAll, "Pojazdy i ładunki", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::AllAds); }},
        {kViewMatchingFilters, P::Ads, "Zobacz pasujące do moich filtrów", true, kNoKey, nullptr,
         [](CMainFrame& f) { f.ShowSavedFiltersMode(ViewMode::MatchingMyFilters); }},
        {kViewNewMatchingFilters, P::Ads, "Zobacz nowe pasujące do moich filtrów", false, kNoKey,
         nullptr, [](CMainFrame& f) { f.ShowSavedFiltersMode(ViewMode::NewMatchingMyFilters); }},
        {kTempFilter, P::Ads, "Zastosuj filtr tymczasowy", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.EditTempFilter(ViewMode::TempFilter); }},
        {kTempFilterNew, P::Ads, "Zastosuj filtr tymczasowy (tylko nowe)", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.EditTempFilter(ViewMode::TempFilterNew); }},
        {kViewMine, P::Ads, "Moje ogłoszenia", true, kNoKey, nullptr,
         [](CMainFrame& f) { f.listView_->ShowMode(ViewMode::MyAds); }},
        {kManageFilters, P::Ads, "Zarządzaj filtrami", true, kNoKey, nullptr,
         [](CMainFrame& f) { f.ManageFilters(); }},

        {kAddVehicle, P::AddAd, "Pojazd", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.OpenNewAd('P'); }},
        {kAddCargo, P::AddAd, "Ładunek", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.OpenNewAd('L'); }},

        {kInbox, P::Messages, "Skrzynka odbiorcza", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.ShowInbox(); }},
        {kNewMessage, P::Messages, "Napisz wiadomość", false, kNoKey, nullptr,
         [](CMainFrame& f) {
             // Empty fields leave recipient, topic and body blank, and the two-argument
             // constructor chooses the form from those empty texts.
             CNewMessageDialog message(f.services_, MessageFields{}, &f);
             message.exec();
         }},

        {kAbout, P::Help, "O programie Kargolek...", false, kNoKey, nullptr,
         [](CMainFrame& f) {
             CAboutDlg about(&f);
             about.exec();
         }},

        {kPagePrev, P::PagingBar, "", false, kNoKey, &PagingBar::actionPagePrev,
         [](CMainFrame& f) { f.listView_->PreviousPage(); }},
        {kPageNext, P::PagingBar, "", false, kNoKey, &PagingBar::actionPageNext,
         [](CMainFrame& f) { f.listView_->NextPage(); }},
        {kPageFirst, P::PagingBar, "", false, kNoKey, &PagingBar::actionPageFirst,
         [](CMainFrame& f) { f.listView_->FirstPage(); }},
        {kPageLast, P::PagingBar, "", false, kNoKey, &PagingBar::actionPageLast,
         [](CMainFrame& f) { f.listView_->LastPage(); }},

        {kTrayAds, P::Tray, "", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.ShowWindowFromTray(); }},
        {kTrayMessages, P::Tray, "", false, kNoKey, nullptr,
         [](CMainFrame& f) { f.ShowMessagesFromTray(); }},
        {kTrayClose, P::Tray, "", false, kNoKey, nullptr, [](CMainFrame& f) { f.EndProgram(); }},
    };
    // Checked at compile time by an immediately invoked constexpr lambda that compares every pair
    // of rows. CommandOf returns the first row with a given id, so a later duplicate would never
    // run through it, and both menu actions would be registered under the same id in actions_.
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kCommands); ++i) {
                for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
                    if (kCommands[i].id == kCommands[j].id)
                        return false;
                }
            }
            return true;
        }(),
        "two commands share an id");
    // The table has static storage, so the span, and the row pointers CommandOf hands out, stay
    // valid for the program's whole run.
    return kCommands;
}

// A linear scan over the table; null for an id that no row has.
const CMainFrame::CommandRow* CMainFrame::CommandOf(int commandId) {
    for (const CommandRow& row : Commands()) {
        if (row.id == commandId)
            return &row;
    }
    return nullptr;
}

void CMainFrame::BuildMenu() {
    using P = CommandPlace;
    // One menu to create: where it sits and its title, with its mnemonic marked by &.
    struct MenuRow {
        CommandPlace place;
        std::optional<CommandPlace> parent;  // the menu it opens from; none for the menu bar
        const char* title;
    };
    // In menu bar order; a submenu comes before the items of the menu it opens from.
    static constexpr MenuRow kMenus[] = {
        {P::Program, std::nullopt, "&Program"},
        {P::Ads, std::nullopt, "&Ogłoszenia"},
        {P::SeeNew, P::Ads, "Zobacz nowe"},
        {P::SeeAll, P::Ads, "Zobacz wszystkie"},
        {P::AddAd, std::nullopt, "&Dodaj ogłoszenie"},
        {P::Messages, std::nullopt, "&Wiadomości"},
        {P::Help, std::nullopt, "Po&moc"},
    };
    // Each place maps to the QMenu made for it; places missing from kMenus get no entry.
    std::map<CommandPlace, QMenu*> menus;
    for (const MenuRow& row : kMenus) {
        const QString title = QString::fromUtf8(row.title);
        // at() throws std::out_of_range for a parent not yet created, which is why a submenu's
        // parent row must come first: Ads is added second, so SeeNew and SeeAll find it.
        menus[row.place] =
            row.parent ? menus.at(*row.parent)->addMenu(title) : menuBar()->addMenu(title);
    }
    for (const CommandRow& row : Commands()) {
        const auto menu = menus.find(row.place);
        // Rows in the PagingBar and Tray places have no menu and are skipped. The paging rows get
        // their actions through BindPagingBar, and the tray rows get none from either, so
        // RunCommand reaches them through CommandOf unless action() knows their id.
        if (menu == menus.end())
            continue;
        // kExportView and kClose carry the flag, so Program shows profile and settings, a
        // separator, export and print, another separator, then Zamknij.
        if (row.separatorBefore)
            menu->second->addSeparator();
        QAction* action = menu->second->addAction(QString::fromUtf8(row.text));
        // The object name is "action" followed by the id in decimal, e.g. id 7 gives action7. The
        // id also rides in data(), so whoever holds the action can recover its command.
        action->setObjectName(QStringLiteral("action%1").arg(row.id));
        action->setData(row.id);
        if (row.shortcut != QKeySequence::UnknownKey)
            action->setShortcut(row.shortcut);
        BindAction(row, action);
    }
}

// Calls each row's member-function pointer on pagingBar_ to get the bar's own action, so
// pagingBar_ must exist first. Those actions keep the names and data PagingBar gave them.
void CMainFrame::BindPagingBar() {
    for (const CommandRow& row : Commands()) {
        if (row.barAction != nullptr)
            BindAction(row, (pagingBar_->*row.barAction)());
    }
}

// The lambda captures the handler pointer by value, not the row. With `this` as context, the
// connection is dropped when the frame is destroyed. The action is then registered under the row's
// id.
void CMainFrame::BindAction(const CommandRow& row, QAction* action) {
    const auto run = row.run;
    connect(action, &QAction::triggered, this, [this, run] { run(*this); });
    actions_.insert(row.id, action);
}

// An action found by id is triggered, so the command takes the same path as a click, including any
// other slot connected to triggered. A disabled action ignores the trigger, so the command does
// not run then. With no action, the row's handler runs directly. An unknown id does nothing.
void CMainFrame::RunCommand(int commandId) {
    if (QAction* command = action(commandId)) {
        command->trigger();
    } else if (const CommandRow* row = CommandOf(commandId)) {
        row->run(*this);
    }
}

}  // namespace kgl
