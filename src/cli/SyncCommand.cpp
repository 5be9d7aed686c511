#include <chrono>
#include <optional>

#include "cli/Commands.h"
#include "cli/StoredData.h"
#include "cli/StreamPrompter.h"
#include "core/app/CheckAccount.h"
#include "core/app/Login.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/service/ServiceSession.h"
#include "core/store/Cp1250.h"
#include "core/store/WriterLock.h"

namespace kgl::cli {

namespace {

class NoStatus : public StatusSink {
public:
    void SetStatusText(const std::string&) override {}
};

// Of what the update cycle shows, the terminal prints only the counts a poll announces.
class AnnouncedCounts : public UpdateObserver {
public:
    void ShowNotice(int newMessages, int newAds) override {
        messages = newMessages;
        ads = newAds;
    }
    void ShowDownloadNotice(TransferProgress&) override {}
    void HideDownloadNotice() override {}
    void RefreshList() override {}
    void ShowServiceReachable(bool) override {}
    void AnnounceFilterMatches(const FilterMatchNews&) override {}

    int messages = 0;
    int ads = 0;
};

// The password: the first line of standard input when asked, else the remembered one.
std::string FindPassword(CommandContext& context, const AppData& app, const std::string& login) {
    if (context.args.HasFlag("--password-stdin")) {
        std::string line;
        std::getline(context.in, line);
        return TrimmedCredential(Utf8ToCp1250(line));
    }
    if (login == app.login && !app.password.empty())
        return app.password;
    return context.services.secrets.Load(login).value_or(std::string());
}

// The time the download may take: the seconds --timeout gives, else what the size allows.
std::optional<DownloadTimeLimit> DownloadTimeOf(const CliArguments& args) {
    const auto text = args.Option("--timeout");
    if (!text)
        return DownloadTimeLimit{};
    const auto seconds = ParseInt(*text);
    if (!seconds || *seconds <= 0)
        return std::nullopt;
    return DownloadTimeLimit::Fixed(std::chrono::seconds(*seconds));
}

}  // namespace

int RunSync(CommandContext& context) {
    const std::optional<DownloadTimeLimit> downloadTime = DownloadTimeOf(context.args);
    if (!downloadTime) {
        return Fail(context, "Nieprawidłowy czas pobierania: " + *context.args.Option("--timeout") +
                                 " (oczekiwano liczby sekund większej od zera).");
    }
    // Held until the end: the window, or another sync, would save beside this one.
    const WriterLock writerLock(context.dataDir);
    if (!writerLock.held())
        return Fail(context, WriterLockText(writerLock, context.dataDir));
    StreamPrompter prompter(context.err);
    NoStatus status;
    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredData(app, context.services.secrets, prompter, DataAccess::Writer);

    std::string login = app.login;
    if (const auto given = context.args.Option("--login"))
        login = TrimmedCredential(Utf8ToCp1250(*given));
    // Without a login there is no password to look for, nor any to read.
    const std::string password = login.empty() ? "" : FindPassword(context, app, login);

    const auto transport = context.services.makeTransport(*downloadTime);
    // A command-line run has nothing else to do while it waits.
    InPlaceRunner runner;
    ServiceSession session(context.services.serviceBaseUrl, *transport, prompter, status, runner);
    const LoginResult result =
        LogIn(login, password, [&](const std::string& l, const std::string& p) {
            return CheckAccount(app, session, l, p);
        });
    if (result != LoginResult::LoggedIn)
        return Fail(context, LoginNotice(result, LoginPlace::Terminal)->text);
    // The login and password serve this run; the desktop program's settings change only when
    // asked. A password the secret store refuses is told and costs nothing but itself: the sync
    // goes on and its status says so at the end.
    bool passwordNotRemembered = false;
    if (context.args.HasFlag("--remember")) {
        app.login = login;
        app.password = password;
        app.remember = 1;
        const SaveOutcome saved = SaveData(app, context.services.secrets, context.services.clock);
        TellSaveOutcome(saved, SaveReason::Settings, prompter);
        if (!saved.unsaved.empty())
            return 1;
        passwordNotRemembered = saved.password == PasswordKeeping::NotRemembered;
    }
    const int synced = passwordNotRemembered ? kExitPasswordNotRemembered : 0;

    AnnouncedCounts announced;
    UpdateCycle cycle(app, session, context.services.clock, announced);

    if (!cycle.PollInfo())
        return Fail(context, "Błąd połączenia");
    context.out << "Nowe ogłoszenia: " << announced.ads << '\n'
                << "Nowe wiadomości: " << announced.messages << '\n';
    if (app.update_pending == 0)
        return synced;
    // Anything short of a download applied and saved has been told by the cycle.
    if (cycle.CheckForUpdate() != UpdateCheck::Applied)
        return 1;
    context.out << "Zapisane ogłoszenia: " << app.ads.ads_count() << '\n'
                << "Zapisane wiadomości: " << app.msgs.msgs_count() << '\n';
    return synced;
}

}  // namespace kgl::cli
