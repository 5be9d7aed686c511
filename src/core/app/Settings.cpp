#include "core/app/Settings.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "core/adlist/Sorting.h"
#include "core/app/AppData.h"
#include "core/filters/FilterFile.h"
#include "core/platform/Autostart.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"
#include "core/store/AtomicFile.h"
#include "core/store/FileOpen.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageRecord.h"
#include "core/store/StoreFile.h"
#include "core/store/TextLine.h"

namespace kgl {

namespace {

// Far more than any conf.kgl the program writes, so a long login or an older file's password line
// never pushes the later lines out of reach; still a bound on what is read at start-up.
constexpr std::size_t kSettingsRead = 64 * 1024;

// Later keys go last: a key is matched against the names in order, and older versions skip a key
// that occurs in none of their names.
enum Key { kId, kLogin, kPass, kRemember, kStartup, kLastUpdate, kUpdateBefore, kFilterAlerts };
const char* const kNames[] = {"id",      "login",      "pass",         "remember",
                              "startup", "lastupdate", "updatebefore", "filteralerts"};
static_assert(std::size(kNames) == kFilterAlerts + 1);

// Applies every line that has a line end (TextLine: no value keeps a CR, a NUL byte ends the
// text). Returns whether a "pass" line was among them.
bool ApplySettings(const std::string& bytes, AppData& app) {
    bool passRead = false;
    char line[kLineBuffer];
    char key[kLineBuffer];
    char value[kLineBuffer];
    for (const char* rest = bytes.c_str();;) {
        const TextLine next = NextTextLine(rest);
        if (!next.ended)
            break;
        CopyField(line, next.text);
        rest += next.next;
        SplitKeyValue(line, key, value, '=');
        switch (MatchRecordKey(key, kNames)) {
            case kId:
                app.client_id = ToInt(value);
                break;
            case kLogin:
                app.login = value;
                break;
            case kPass:
                app.password = value;
                passRead = true;
                break;
            case kRemember:
                app.remember = ToInt(value);
                break;
            case kStartup:
                app.startup = ToInt(value);
                break;
            case kLastUpdate:
                app.lastupdate = value;
                break;
            case kUpdateBefore:
                app.updatebefore = value;
                break;
            case kFilterAlerts:
                app.filter_alerts = ToInt(value);
                break;
            default:
                break;
        }
    }
    return passRead;
}

std::string FormatSettings(const AppData& app) {
    std::string out;
    AppendKeyValue(out, "id", app.client_id);
    AppendKeyValue(out, "startup", app.startup);
    AppendKeyValue(out, "remember", app.remember);
    if (app.remember)
        AppendKeyValue(out, "login", app.login);
    // Only while the secret store has not taken it: dropping the line would lose the password.
    if (app.remember && app.password_in_settings_file)
        AppendKeyValue(out, "pass", app.password);
    AppendKeyValue(out, "lastupdate", app.lastupdate);
    AppendKeyValue(out, "updatebefore", app.updatebefore);
    // Last, so that an older version, which reads only the first 1024 bytes, loses this line
    // before any other; left out while off, so the file stays what older versions write.
    if (app.filter_alerts)
        AppendKeyValue(out, "filteralerts", app.filter_alerts);
    return out;
}

[[nodiscard]] FileError SaveSettingsFile(const AppData& app) {
    return WriteFileAtomically(app.data_dir / "conf.kgl", FormatSettings(app));
}

// Whether the conf.kgl just written holds the password.
bool PasswordInWrittenFile(const AppData& app) {
    return app.remember && app.password_in_settings_file;
}

// Puts where the password is kept into the outcome, unless the user heard it already this run.
void ReportPasswordKeeping(AppData& app, PasswordKeeping keeping, SaveOutcome& outcome) {
    if (keeping == PasswordKeeping::AsAsked || keeping == app.password_keeping_told)
        return;
    app.password_keeping_told = keeping;
    outcome.password = keeping;
}

}  // namespace

int LoadData(AppData& app, SecretStore& secrets, Prompter& prompter) {
    const std::optional<std::string> bytes =
        ReadFileStart(app.data_dir / "conf.kgl", kSettingsRead);
    if (!bytes)
        return 0;
    const bool passRead = ApplySettings(*bytes, app);
    app.password_in_settings_file = passRead;
    // A password an older version wrote here moves to the secret store at the next save; when
    // the store cannot take it now, the user hears at the start, rather than after a download or
    // at the exit, that the file keeps it, and the saves of this run need not say it again.
    if (PasswordInWrittenFile(app) && !secrets.Store(app.login, app.password)) {
        app.password_keeping_told = PasswordKeeping::InSettingsFile;
        prompter.ShowMessage(PasswordKeepingText(PasswordKeeping::InSettingsFile), "",
                             MessageIcon::Information);
    }
    if (app.remember && !passRead) {
        if (std::optional<std::string> password = secrets.Load(app.login)) {
            app.password = std::move(*password);
        }
    }

    const std::filesystem::path adsFile = app.data_dir / "advs.kgl";
    LineReader ads(adsFile, LineReader::Mode::Text);
    if (ads.IsOpen() && !ReadStoreFile(ads, app.ads, app.msgs, prompter)) {
        // Something outside the program cut the file: without the stamp the next download
        // brings every ad again, the lost ones among them.
        app.lastupdate.clear();
        TellStoreNotWhole(adsFile, prompter);
    }
    SortAds(app.ads, app.sort, app.login, 0);
    LoadMessageDirectory(app.data_dir, app.msgs);
    return 1;
}

SaveOutcome SaveData(AppData& app, SecretStore& secrets, const Clock& clock) {
    SaveOutcome outcome;
    // The secret store first: conf.kgl may drop a "pass" line only once the password is safe.
    // A fresh install has no login yet: there is nothing to remember.
    const bool rememberPassword = app.remember && !app.login.empty();
    bool passwordStored = false;
    bool passwordRefused = false;
    if (rememberPassword) {
        passwordStored = secrets.Store(app.login, app.password);
        passwordRefused = !passwordStored;
        if (passwordRefused && !app.password_in_settings_file)
            app.remember = 0;
    } else if (!app.remember) {
        secrets.RemoveAll();
    }
    const bool keptPassLine = app.password_in_settings_file;
    if (passwordStored || !app.remember)
        app.password_in_settings_file = false;
    if (const FileError error = SaveSettingsFile(app); error != FileError::None) {
        app.password_in_settings_file = keptPassLine;
        outcome.unsaved.push_back({app.data_dir / "conf.kgl", error});
        // Not remembered, as the unticked box shows; the file still holds what it held.
        if (passwordRefused && !keptPassLine)
            ReportPasswordKeeping(app, PasswordKeeping::NotRemembered, outcome);
        return outcome;
    }
    if (PasswordInWrittenFile(app))
        ReportPasswordKeeping(app, PasswordKeeping::InSettingsFile, outcome);
    else if (passwordRefused)
        ReportPasswordKeeping(app, PasswordKeeping::NotRemembered, outcome);
    if (const FileError error = SaveStoreFile(app.data_dir, app.ads, clock);
        error != FileError::None) {
        outcome.unsaved.push_back({app.data_dir / "advs.kgl", error});
    }
    return outcome;
}

SaveOutcome SaveMessageFiles(const std::filesystem::path& dataDir,
                             std::span<const KGL_MSG> messages) {
    SaveOutcome outcome;
    for (const KGL_MSG& msg : messages) {
        if (const FileError error = StoreMessageFile(dataDir, msg); error != FileError::None) {
            outcome.unsaved.push_back({dataDir / "msgs", error});
            break;
        }
    }
    return outcome;
}

SaveOutcome SaveDownloadedRecords(const std::filesystem::path& dataDir, AdStore& ads,
                                  std::span<const KGL_MSG> messages, const Clock& clock) {
    SaveOutcome outcome = SaveMessageFiles(dataDir, messages);
    if (const FileError error = SaveStoreFile(dataDir, ads, clock); error != FileError::None)
        outcome.unsaved.push_back({dataDir / "advs.kgl", error});
    return outcome;
}

SaveOutcome SaveNewStamp(AppData& app, const std::string& stamp) {
    SaveOutcome outcome;
    const std::string lastupdate = app.lastupdate;
    const std::string updatebefore = app.updatebefore;
    app.updatebefore = app.lastupdate;
    app.lastupdate = stamp;
    if (const FileError error = SaveSettingsFile(app); error != FileError::None) {
        app.lastupdate = lastupdate;
        app.updatebefore = updatebefore;
        outcome.unsaved.push_back({app.data_dir / "conf.kgl", error});
    } else if (PasswordInWrittenFile(app)) {
        ReportPasswordKeeping(app, PasswordKeeping::InSettingsFile, outcome);
    }
    return outcome;
}

SaveOutcome SaveFilterChanges(AppData& app) {
    SaveOutcome outcome;
    const FileError error = SaveFilters(app.data_dir, app.filters);
    app.filters_unsaved = error != FileError::None;
    if (app.filters_unsaved)
        outcome.unsaved.push_back({app.data_dir / kFiltersFileName, error});
    return outcome;
}

void ApplyAutostart(const AppData& app, Autostart& autostart) {
    if (app.startup) {
        autostart.Register(app.data_dir);
    } else {
        autostart.Unregister();
    }
}

}  // namespace kgl
