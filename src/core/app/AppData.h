#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/adlist/AdPage.h"
#include "core/adlist/SortState.h"
#include "core/app/SaveOutcome.h"
#include "core/filters/Filter.h"
#include "core/store/AdStore.h"
#include "core/store/Dictionaries.h"
#include "core/store/MessageStore.h"

namespace kgl {

// The application's data record: everything the program knows during a run. Texts are
// Windows-1250 bytes; the stamps, login and password hold at most 1023 bytes each.
struct AppData {
    static constexpr std::size_t kTextCapacity = 1024;

    FILTER temp_filter;
    int32_t poll_period = 0;
    int32_t client_id = 0;
    int32_t show_banner = 0;
    Dictionaries dictionaries;
    std::string lastupdate;
    std::string updatebefore;
    std::string login;
    std::string password;
    int32_t remember = 1;
    // The password came from a "pass" line of an older conf.kgl; that line is rewritten until
    // the secret store has taken the password, so it is never lost on the way.
    bool password_in_settings_file = false;
    // Where the password is kept, as the user was last told in this run: each news of it once.
    PasswordKeeping password_keeping_told = PasswordKeeping::AsAsked;
    // The secret store refused a password in this run: "Pamiętaj hasło" cannot be kept.
    bool secret_store_refused = false;
    int32_t startup = 0;
    // A desktop notification when a download brings new ads that the active filters accept.
    int32_t filter_alerts = 0;
    int32_t update_pending = 0;
    AdStore ads;
    SortState sort;
    MessageStore msgs;
    std::vector<FILTER> filters;
    // The filter list holds changes that filters.dat does not: the filter manager's next close,
    // or the exit, writes them.
    bool filters_unsaved = false;

    // Every data file is named relative to this directory.
    std::filesystem::path data_dir;
};

// A text as the record keeps it: at most kTextCapacity - 1 bytes.
inline std::string CutToTextCapacity(std::string text) {
    if (text.size() > AppData::kTextCapacity - 1)
        text.resize(AppData::kTextCapacity - 1);
    return text;
}

// The part of the record a rebuild of the list reads.
inline AdListInputs ListInputsOf(const AppData& app) {
    return {app.ads, app.filters, app.temp_filter, app.lastupdate, app.login};
}

// What the list pane reads and changes: the store (read marks, sorting, deletions), the last
// sort, the dictionaries its cells are measured by, and what a rebuild reads.
struct ListPaneData {
    AdStore& ads;
    SortState& sort;
    const Dictionaries& dictionaries;
    const std::vector<FILTER>& filters;
    const FILTER& temp_filter;
    const std::string& lastupdate;
    const std::string& login;
};

inline ListPaneData ListPaneDataOf(AppData& app) {
    return {app.ads,         app.sort,       app.dictionaries, app.filters,
            app.temp_filter, app.lastupdate, app.login};
}

inline AdListInputs ListInputsOf(const ListPaneData& pane) {
    return {pane.ads, pane.filters, pane.temp_filter, pane.lastupdate, pane.login};
}

// What the settings dialog shows and changes: the account and the choices beside it.
struct AccountSettings {
    std::string& login;
    std::string& password;
    int32_t& remember;
    int32_t& startup;
    int32_t& filter_alerts;
    const bool& secret_store_refused;
};

inline AccountSettings AccountSettingsOf(AppData& app) {
    return {app.login,   app.password,      app.remember,
            app.startup, app.filter_alerts, app.secret_store_refused};
}

// The saved filters as a run keeps them: the list, whether filters.dat lacks any of it, and the
// data directory that holds the file.
struct SavedFilters {
    std::vector<FILTER>& filters;
    bool& unsaved;
    const std::filesystem::path& data_dir;
};

inline SavedFilters SavedFiltersOf(AppData& app) {
    return {app.filters, app.filters_unsaved, app.data_dir};
}

}  // namespace kgl
