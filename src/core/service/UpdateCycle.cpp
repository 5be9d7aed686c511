/*
 * Keeps the local ads and messages up to date in two steps. PollInfo asks info.php for the counts
 * of new items, marks an update as pending and may tell the user. CheckForUpdate then runs one
 * download at a time: it clears the pending mark, fetches getdata.php into dwd.kgl and, only if
 * that succeeded, reads it. ProcessDownload takes the new lastupdate stamp from its first line,
 * reads the rest into ads and messages, stores the new messages and saves the data.
 */
#include "service/UpdateCycle.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppData.h"
#include "app/Settings.h"
#include "service/QueryEscape.h"
#include "service/ReplyLines.h"
#include "service/ServiceAddress.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageRecord.h"
#include "store/StoreFile.h"

namespace kgl {
namespace {

constexpr std::size_t kReplyBuffer = 1024;

// The client id and the stamp of the last download, as both requests send them.
std::string ClientQuery(const AppData& app) {
    // The stamp is escaped because it is sent as a query value.
    return "cid=" + std::to_string(app.client_id) + "&lt=" + EscapeQueryValue(app.lastupdate);
}

}  // namespace

UpdateCycle::UpdateCycle(AppData& app, const Platform& platform, UpdateCycleCallbacks callbacks)
    : app_(app), platform_(platform), callbacks_(std::move(callbacks)) {}

std::filesystem::path UpdateCycle::DownloadFile() const {
    return app_.data_dir / "dwd.kgl";
}

bool UpdateCycle::PollInfo() {
    std::string reply;
    const int result = platform_.transport.RequestToBuffer(reply, kReplyBuffer, ServiceBaseUrl(),
                                                           "info.php?" + ClientQuery(app_));

    // CutReplyLines always returns three entries, so indexes 0 to 2 are valid even for an empty or
    // short reply.
    const std::vector<ReplyLine> lines = CutReplyLines(reply, 3);
    const int newAds = ToInt(lines[0].text.c_str());
    const int newMessages = ToInt(lines[1].text.c_str());
    // The third count is used only if its line ended. For example, "2\n1\n" gives announced 2
    // (newAds), while "2\n1\n5\n" gives announced 5.
    const int announcedAds = lines[2].endedByLineFeed ? ToInt(lines[2].text.c_str()) : newAds;

    // Adding in 64 bits keeps two large counts from overflowing int.
    if (int64_t{newMessages} + newAds > 0)
        app_.update_pending = 1;
    // The notice uses the announced count, so it may show even when nothing was marked pending,
    // e.g. newAds 0 with 3 announced.
    if (int64_t{newMessages} + announcedAds > 0 && callbacks_.showNotice) {
        callbacks_.showNotice(newMessages, announcedAds);
    }
    return result == 0;
}

UpdateCheck UpdateCycle::CheckForUpdate() {
    // Returns at once if a download is already running, for example one started again from a
    // callback, or if nothing is pending.
    if (downloading_ || app_.update_pending == 0)
        return UpdateCheck::NothingPending;
    // Cleared before downloading, so a failed download is not retried until a later poll marks the
    // update pending again.
    app_.update_pending = 0;

    // The guard clears downloading_ on every way out of this function, exceptions included.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(downloading_);

    if (callbacks_.showDownloadNotice)
        callbacks_.showDownloadNotice();
    platform_.status.SetStatusText("Trwa pobieranie danych z serwera");
    const bool downloaded = DownloadUpdate();
    platform_.status.SetStatusText("");
    // After a failed download dwd.kgl is left unread, so an older one is never applied twice.
    if (downloaded)
        ProcessDownload();
    // The list is refreshed and the notice hidden whether or not the download succeeded.
    if (callbacks_.refreshList)
        callbacks_.refreshList();
    if (callbacks_.hideDownloadNotice)
        callbacks_.hideDownloadNotice();
    return downloaded ? UpdateCheck::Applied : UpdateCheck::DownloadFailed;
}

bool UpdateCycle::DownloadUpdate() {
    // The base address ends in a slash already; the service takes the doubled one.
    const std::string url = ServiceBaseUrl() + "/getdata.php?" + ClientQuery(app_);
    return platform_.transport.DownloadToFile(url, DownloadFile());
}

int UpdateCycle::ProcessDownload() {
    // Counted before reading, so only the messages this download adds are written to files.
    const int firstNewMessage = app_.msgs.msgs_count();
    {
        LineReader in(DownloadFile(), LineReader::Mode::Text);
        // A download that cannot be opened changes nothing and gives 0.
        if (!in.IsOpen())
            return 0;

        std::string line;
        if (in.ReadLine(line)) {
            char key[kLineBuffer];
            char value[kLineBuffer];
            SplitKeyValue(line.c_str(), key, value, '=');
            // The previous stamp moves to updatebefore only when the first line's key holds
            // "lastupdate".
            if (ContainsWord(key, "lastupdate")) {
                app_.updatebefore = app_.lastupdate;
                app_.lastupdate = value;
            }
        }
        ReadStoreFile(in, app_.ads, app_.msgs, platform_.prompter);
    }
    // Downloaded messages exist nowhere else: keep them for the next start.
    WriteMessageFiles(app_.data_dir, app_.msgs, firstNewMessage);
    // The save's outcome is reported to the user as a save made for a download.
    TellSaveOutcome(SaveData(app_, platform_.secrets, platform_.clock), SaveReason::Download,
                    platform_.prompter);
    return 1;
}

}  // namespace kgl
