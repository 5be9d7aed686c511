#pragma once

// Recording stand-ins for the core's outside world.

#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LocalTime.h"
#include "core/app/AccountServices.h"
#include "core/app/CheckAccount.h"
#include "core/app/Services.h"
#include "core/app/UpdateCycle.h"
#include "core/app/UpdateObserver.h"
#include "core/platform/Autostart.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/platform/SecretStore.h"
#include "core/platform/StatusSink.h"
#include "core/platform/Transport.h"
#include "core/service/ServiceSession.h"

namespace kgl::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// Records every box; questions are answered from `answers` (No when none is left).
class RecordingPrompter : public Prompter {
public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        shown.push_back({text, caption, icon});
    }
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override {
        shown.push_back({text, caption, icon});
        if (answers.empty())
            return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CloseStaleMessage() override { ++closedStale; }

    std::vector<ShownMessage> shown;
    int closedStale = 0;
    std::deque<bool> answers;
};

// A box that stays open while the program goes on: `whileOpen` runs under the next box shown.
class NestingPrompter : public RecordingPrompter {
public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        RecordingPrompter::ShowMessage(text, caption, icon);
        if (const auto once = std::exchange(whileOpen, nullptr))
            once();
    }
    std::function<void()> whileOpen;
};

class RecordingStatus : public StatusSink {
public:
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A clock pinned to one local moment.
class FixedClock : public Clock {
public:
    FixedClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
        : now_(LocalParts(year, month, day, hour, minute, second)) {}
    std::tm LocalNow() const override { return now_; }

private:
    std::tm now_;
};

class FakeSecretStore : public SecretStore {
public:
    std::optional<std::string> Load(const std::string& login) override {
        auto it = entries.find(login);
        if (it == entries.end())
            return std::nullopt;
        return it->second;
    }
    bool Store(const std::string& login, const std::string& password) override {
        if (refuse)
            return false;
        entries[login] = password;
        return true;
    }
    void RemoveAll() override { entries.clear(); }

    // Makes every Store fail, as a locked or missing secret service would.
    bool refuse = false;

    std::map<std::string, std::string> entries;
};

class FakeAutostart : public Autostart {
public:
    void Register(const std::filesystem::path& dataDirectory) override {
        registered = dataDirectory;
    }
    void Unregister() override {
        registered.reset();
        unregisterCalls++;
    }

    std::optional<std::filesystem::path> registered;
    int unregisterCalls = 0;
};

// Answers requests from a queue of replies (a failure when none is left, as an unreachable
// service) and records what was asked.
class FakeTransport : public Transport {
public:
    static constexpr const char* kUnreachable = "Nie można połączyć się z serwerem (7)";
    // The box the session shows when this transport fails a request.
    static constexpr const char* kUnreachableBox =
        "Nie można było nawiązać połączenia internetowego!\r\n\r\nNie można połączyć się z "
        "serwerem (7)";

    TransferResult RequestToBuffer(std::string& reply, std::size_t bufferSize,
                                   const std::string& baseAddress,
                                   const std::string& scriptAndQuery) override {
        requests.push_back(baseAddress + scriptAndQuery);
        if (replies.empty())
            return {kUnreachable};
        std::string body = replies.front();
        replies.pop_front();
        body = body.substr(0, body.find('\0'));
        if (bufferSize > 0 && body.size() > bufferSize - 1)
            body.resize(bufferSize - 1);
        reply = body;
        return {};
    }
    TransferResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                  TransferProgress& progress) override;

    std::deque<std::string> replies;
    std::vector<std::string> requests;
    // Bodies written by DownloadToFile; std::nullopt fails the download without touching the file.
    std::deque<std::optional<std::string>> downloads;
    // The body kLeaveTheFile reports a whole download and leaves the file as it is.
    static constexpr const char* kLeaveTheFile = "\x01leave the file as it is";
    std::vector<std::string> downloadUrls;
};

// Records what the update cycle shows, in the order shown; a test may act as the download notice
// opens or closes.
class RecordingObserver : public UpdateObserver {
public:
    void ShowNotice(int newMessages, int newAds) override {
        notices.push_back({newMessages, newAds});
    }
    void ShowDownloadNotice(TransferProgress& progress) override {
        events.push_back("show download notice");
        shownProgress = &progress;
        if (onShowDownloadNotice)
            onShowDownloadNotice();
    }
    void HideDownloadNotice() override {
        events.push_back("hide download notice");
        if (onHideDownloadNotice)
            onHideDownloadNotice();
    }
    void RefreshList() override { events.push_back("refresh"); }
    void ShowServiceReachable(bool reachable) override { reachability.push_back(reachable); }
    void AnnounceFilterMatches(const FilterMatchNews& news) override {
        events.push_back("filter matches");
        filterNews.push_back(news);
    }

    std::vector<std::pair<int, int>> notices;  // (messages, ads)
    std::vector<std::string> events;
    std::vector<FilterMatchNews> filterNews;
    std::vector<bool> reachability;
    TransferProgress* shownProgress = nullptr;
    std::function<void()> onShowDownloadNotice;
    std::function<void()> onHideDownloadNotice;
};

// Logs in every account and saves everything; the settings dialog of a window under test.
// Data-driven GUI tests name the account check's results by number in their rows: 0 logged in,
// 1 wrong password, 2 no connection, 3 blocked, 4 a reply cut short.
inline AccountCheckResult AccountCheckNumbered(int number) {
    constexpr AccountCheckResult kResults[] = {
        AccountCheckResult::LoggedIn, AccountCheckResult::WrongPassword,
        AccountCheckResult::ConnectionError, AccountCheckResult::Blocked,
        AccountCheckResult::IncompleteReply};
    return kResults[number];
}

class FakeAccount : public AccountServices {
public:
    AccountCheckResult CheckAccount(const std::string&, const std::string&) override {
        return AccountCheckResult::LoggedIn;
    }
    SaveOutcome SaveData() override { return {}; }
    void ApplyAutostart() override {}
};

// The base address of the fake service.
inline constexpr const char* kFakeServiceBase = "http://127.0.0.1:8080/kargolek/";

// The whole outside world of one test, with the session over the fake transport.
struct FakePlatform {
    explicit FakePlatform(const std::string& serviceBase = kFakeServiceBase)
        : session(serviceBase, transport, prompter, status, runner) {}
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    RecordingPrompter prompter;
    RecordingStatus status;
    FakeTransport transport;
    FakeSecretStore secrets;
    FakeAutostart autostart;
    FixedClock clock{2026, 12, 16};
    InPlaceRunner runner;
    ServiceSession session;
    RecordingObserver observer;

    Services services() { return Services{session, prompter, clock}; }
    // The session with an account the service accepted, as after a login.
    ServiceSession& SignedIn(const std::string& login, const std::string& password) {
        session.SetCredentials({login, password});
        return session;
    }
};

// A download of `body` (std::nullopt: one that fails) through `cycle`, the way the window's and
// the command line's polls apply one: delivered by `transport`, read, merged and saved in the
// cycle's steps, which `cycle`'s runner runs in place.
UpdateCheck DeliverDownload(UpdateCycle& cycle, AppData& app, FakeTransport& transport,
                            std::optional<std::string> body);

}  // namespace kgl::test
