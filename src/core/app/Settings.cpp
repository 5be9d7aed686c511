#include "core/app/Settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/adlist/Sorting.h"
#include "core/app/AppData.h"
#include "core/filters/FilterFile.h"
#include "core/platform/Autostart.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"
#include "core/store/AtomicFile.h"
#include "core/store/DataFiles.h"
#include "core/store/FieldTableChecks.h"
#include "core/store/FileOpen.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageRecord.h"
#include "core/store/PolishPlural.h"
#include "core/store/StoreFile.h"
#include "core/store/TextLine.h"

namespace kgl {

namespace {

// Far more than any conf.kgl the program writes, so a long login or an older file's password line
// never pushes the later lines out of reach; still a bound on what is read at start-up.
constexpr std::size_t kSettingsRead = 64 * 1024;

// When a key's line is written into conf.kgl.
enum class Written : uint8_t {
    Always,
    WhenPasswordKept,  // only while the secret store has not taken the password: dropping the
                       // line would lose it
    WhenOn,            // left out while 0, so the file stays what older versions write
};

// One key of conf.kgl and the member it sets: a number or a text.
struct SettingsKey {
    const char* key;
    int32_t AppData::*number = nullptr;
    std::string AppData::*text = nullptr;
    Written written = Written::Always;
};

// Every key of conf.kgl, in the order a line's key is matched against them. Later keys go last:
// older versions skip a key that occurs in none of their names.
constexpr SettingsKey kSettingsKeys[] = {
    {.key = "id", .number = &AppData::client_id},
    // Kept whatever happens to the password: the next start asks for the password alone.
    {.key = "login", .text = &AppData::login},
    {.key = "pass", .text = &AppData::password, .written = Written::WhenPasswordKept},
    {.key = "remember", .number = &AppData::remember},
    {.key = "startup", .number = &AppData::startup},
    {.key = "lastupdate", .text = &AppData::lastupdate},
    {.key = "updatebefore", .text = &AppData::updatebefore},
    {.key = "filteralerts", .number = &AppData::filter_alerts, .written = Written::WhenOn},
};
constexpr std::size_t kSettingsKeyCount = std::size(kSettingsKeys);

consteval std::array<const char*, kSettingsKeyCount> SettingsNames() {
    std::array<const char*, kSettingsKeyCount> names{};
    for (std::size_t i = 0; i < kSettingsKeyCount; ++i)
        names[i] = kSettingsKeys[i].key;
    return names;
}
constexpr auto kSettingsNames = SettingsNames();

// The rows of `keys`, in that order; a key the table lacks does not compile.
consteval std::array<const SettingsKey*, kSettingsKeyCount> SettingsOrder(
    const std::array<std::string_view, kSettingsKeyCount>& keys) {
    std::array<const SettingsKey*, kSettingsKeyCount> order{};
    for (std::size_t i = 0; i < kSettingsKeyCount; ++i) {
        bool found = false;
        for (const SettingsKey& row : kSettingsKeys) {
            if (keys[i] == row.key) {
                order[i] = &row;
                found = true;
            }
        }
        if (!found)
            throw "a key of the order list names no row of the table";
    }
    return order;
}

// The order the lines are written in. "filteralerts" last, so that an older version, which reads
// only the first 1024 bytes, loses this line before any other.
constexpr auto kSettingsWriteOrder = SettingsOrder(
    {"id", "startup", "remember", "login", "pass", "lastupdate", "updatebefore", "filteralerts"});

// Whether each row sets one member, and the write order names each row once.
consteval bool SettingsTableWhole() {
    for (const SettingsKey& row : kSettingsKeys) {
        std::size_t written = 0;
        for (const SettingsKey* named : kSettingsWriteOrder)
            written += named == &row ? 1 : 0;
        if (written != 1 || (row.number != nullptr) == (row.text != nullptr) ||
            (row.written == Written::WhenOn && row.number == nullptr))
            return false;
    }
    return true;
}
static_assert(KeysUnique(kSettingsKeys) && SettingsTableWhole());

// The key's row of the table by the record rule, or null.
const SettingsKey* RowOf(std::string_view key) {
    const int index = MatchRecordKey(key, kSettingsNames);
    return index < 0 ? nullptr : &kSettingsKeys[index];
}

bool IsStampRow(const SettingsKey& row) {
    return row.text == &AppData::lastupdate || row.text == &AppData::updatebefore;
}

// A stamp is digits, or empty before the first download. Not their number: an older version
// stored whatever the service sent.
bool IsStoredStamp(std::string_view value) {
    return value.find_first_not_of("0123456789") == std::string_view::npos;
}

// What "%d" writes: an optional minus and the digits of an int32.
bool IsWrittenNumber(std::string_view value) {
    int32_t number = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, number);
    return !value.empty() && error == std::errc() && at == end;
}

// Where a value taken as the password lies in the file's bytes.
struct ByteRange {
    std::size_t at = 0;
    std::size_t size = 0;
};

// What was read of conf.kgl.
struct SettingsRead {
    bool passRead = false;
    // Something of the file was lost on the way, or it holds what no writer writes.
    bool damaged = false;
    std::vector<ByteRange> passwords;
};

// Applies every line that has a line end (TextLine: no value keeps a CR, a NUL byte ends the
// text). A stamp that cannot be one is left out: without it the next download brings every ad.
SettingsRead ApplySettings(std::string_view bytes, AppData& app) {
    SettingsRead read;
    // Past a NUL byte every reader of the file, older versions too, finds nothing more.
    read.damaged = bytes.size() > kSettingsRead || bytes.find('\0') != std::string_view::npos;
    const std::string text(bytes.substr(0, std::min(bytes.size(), kSettingsRead)));
    char line[kLineBuffer];
    char key[kLineBuffer];
    char value[kLineBuffer];
    for (const char* rest = text.c_str();;) {
        const TextLine next = NextTextLine(rest);
        if (!next.ended) {
            // Every writer ends each line: one without its end was cut off.
            read.damaged |= !next.text.empty();
            break;
        }
        const auto lineAt = static_cast<std::size_t>(rest - text.c_str());
        CopyField(line, next.text);
        rest += next.next;
        SplitKeyValue(line, key, value, '=');
        const SettingsKey* row = RowOf(key);
        if (row == nullptr)
            continue;
        if (row->number != nullptr) {
            app.*row->number = ToInt(value);
            read.damaged |= !IsWrittenNumber(value);
        } else if (IsStampRow(*row) && !IsStoredStamp(value)) {
            app.*row->text = "";
            read.damaged = true;
        } else {
            app.*row->text = value;
        }
        if (row->text == &AppData::password) {
            read.passRead = true;
            const std::size_t equals = next.text.find('=');
            if (equals != std::string_view::npos)
                read.passwords.push_back({lineAt + equals + 1, next.text.size() - equals - 1});
        }
    }
    return read;
}

// The file's bytes without the passwords it gave: the copy of a damaged file stays after the
// password moved to the secret store, and must not keep it in the clear. What was not read as
// the password stays, since nothing else keeps it.
std::string WithoutPasswords(std::string bytes, const std::vector<ByteRange>& passwords) {
    for (auto it = passwords.rbegin(); it != passwords.rend(); ++it)
        bytes.erase(it->at, it->size);
    return bytes;
}

bool IsWritten(const SettingsKey& row, const AppData& app) {
    switch (row.written) {
        case Written::Always:
            return true;
        case Written::WhenPasswordKept:
            return app.remember != 0 && app.password_in_settings_file;
        case Written::WhenOn:
            return app.*row.number != 0;
    }
    return true;
}

std::string FormatSettings(const AppData& app) {
    std::string out;
    for (const SettingsKey* row : kSettingsWriteOrder) {
        if (!IsWritten(*row, app))
            continue;
        if (row->number != nullptr)
            AppendKeyValue(out, row->key, app.*row->number);
        else
            AppendKeyValue(out, row->key, app.*row->text);
    }
    return out;
}

[[nodiscard]] FileError SaveSettingsFile(const AppData& app) {
    return WriteFileAtomically(app.data_dir / kSettingsFile, FormatSettings(app));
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

DataLoad LoadData(AppData& app, SecretStore& secrets, Prompter& prompter, DataAccess access) {
    const std::filesystem::path settingsFile = app.data_dir / kSettingsFile;
    const std::optional<std::string> bytes = ReadFileStart(settingsFile, kSettingsRead + 1);
    if (!bytes)
        return DataLoad::NoSettingsFile;
    const SettingsRead read = ApplySettings(*bytes, app);
    app.password_in_settings_file = read.passRead;
    if (read.damaged) {
        TellDamagedFile(
            settingsFile, WithoutPasswords(*bytes, read.passwords),
            "Wczytano z niego tylko całe i poprawne wiersze; sprawdź ustawienia programu.", access,
            prompter);
    }
    // A password an older version wrote here moves to the secret store at the next save; when
    // the store cannot take it now, the user hears at the start, rather than after a download or
    // at the exit, that the file keeps it, and the saves of this run need not say it again.
    if (PasswordInWrittenFile(app) && !secrets.Store(app.login, app.password)) {
        app.password_keeping_told = PasswordKeeping::InSettingsFile;
        prompter.ShowMessage(PasswordKeepingText(PasswordKeeping::InSettingsFile), "",
                             MessageIcon::Information);
    }
    if (app.remember && !read.passRead) {
        if (std::optional<std::string> password = secrets.Load(app.login)) {
            app.password = std::move(*password);
        }
    }

    const std::filesystem::path adsFile = app.data_dir / kAdsFile;
    LineReader ads(adsFile, LineReader::Mode::Text);
    if (ads.IsOpen() && !ReadStoreFile(ads, app.ads, app.msgs, prompter)) {
        // Something outside the program cut the file: without the stamp the next download
        // brings every ad again, the lost ones among them.
        app.lastupdate.clear();
        TellStoreNotWhole(adsFile, prompter);
    }
    SortAds(app.ads, app.sort, app.login, 0);
    LoadMessageDirectory(app.data_dir, app.msgs);
    return DataLoad::Loaded;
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
        app.secret_store_refused |= passwordRefused;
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
        outcome.unsaved.push_back({app.data_dir / kSettingsFile, error});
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
        outcome.unsaved.push_back({app.data_dir / kAdsFile, error});
    }
    return outcome;
}

SaveOutcome SaveMessageFiles(const std::filesystem::path& dataDir,
                             std::span<const KGL_MSG> messages) {
    SaveOutcome outcome;
    for (const KGL_MSG& msg : messages) {
        if (const FileError error = StoreMessageFile(dataDir, msg); error != FileError::None) {
            outcome.unsaved.push_back({dataDir / kMessagesFolder, error});
            break;
        }
    }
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
        outcome.unsaved.push_back({app.data_dir / kSettingsFile, error});
    } else if (PasswordInWrittenFile(app)) {
        ReportPasswordKeeping(app, PasswordKeeping::InSettingsFile, outcome);
    }
    return outcome;
}

void LoadSavedFilters(const std::filesystem::path& dataDir, std::vector<FILTER>& filters,
                      DataAccess access, Prompter& prompter) {
    const std::optional<std::string> bytes = ReadFiltersFile(dataDir);
    if (!bytes)
        return;
    std::istringstream in(*bytes);
    const FiltersRead read = ReadFilters(in, filters);
    if (read == FiltersRead::Damaged || read == FiltersRead::NotFilters) {
        const std::string count =
            CountWithNoun(static_cast<long long>(filters.size()), kFilterForms);
        TellDamagedFile(dataDir / kFiltersFileName, *bytes, "Wczytano z niego " + count + ".",
                        access, prompter);
    }
}

SaveOutcome SaveFilterChanges(const SavedFilters& saved) {
    SaveOutcome outcome;
    const FileError error = SaveFilters(saved.data_dir, saved.filters);
    saved.unsaved = error != FileError::None;
    if (saved.unsaved)
        outcome.unsaved.push_back({saved.data_dir / kFiltersFileName, error});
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
