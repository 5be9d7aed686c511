#include "core/app/UpdateCycle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/adlist/FilterMatchNews.h"
#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/service/QueryEscape.h"
#include "core/service/ReplyLines.h"
#include "core/service/ServiceSession.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/Stamps.h"
#include "core/store/StoreFile.h"

namespace kgl {
namespace {

constexpr const char* kDownloadNotApplied =
    "Nie udało się pobrać nowych danych z serwera: pobieranie zostało przerwane albo serwer "
    "odpowiedział błędem.\nNic nie zostało zmienione; dane zostaną pobrane ponownie przy "
    "następnym połączeniu z serwerem.";

// The first line of dwd.kgl: the new stamp, when its key names it.
std::optional<std::string> ReadStamp(LineReader& in) {
    std::optional<SectionLine> line = ReadSectionLine(in, "lastupdate");
    return line ? std::optional<std::string>(std::move(line->value)) : std::nullopt;
}

// The client id and the stamp of the last download, as both requests send them.
std::string ClientQuery(const AppData& app) {
    return "cid=" + std::to_string(app.client_id) + "&lt=" + EscapeQueryValue(app.lastupdate);
}

}  // namespace

UpdateCycle::UpdateCycle(AppData& app, ServiceSession& session, const Clock& clock,
                         UpdateObserver& observer)
    : app_(app), session_(session), clock_(clock), observer_(observer) {}

std::filesystem::path UpdateCycle::DownloadFile() const {
    return app_.data_dir / "dwd.kgl";
}

bool UpdateCycle::PollInfo() {
    // After a failed request the reply is empty: no flag, no notice.
    const std::optional<std::string> reply = session_.Request("info.php?" + ClientQuery(app_));

    const std::vector<ReplyLine> lines = CutReplyLines(reply.value_or(""), 3);
    const int newAds = ToInt(lines[0].text.c_str());
    const int newMessages = ToInt(lines[1].text.c_str());
    const int announcedAds = lines[2].endedByLineFeed ? ToInt(lines[2].text.c_str()) : newAds;

    if (int64_t{newMessages} + newAds > 0)
        app_.update_pending = 1;
    if (int64_t{newMessages} + announcedAds > 0)
        observer_.ShowNotice(newMessages, announcedAds);
    return reply.has_value();
}

UpdateCheck UpdateCycle::CheckForUpdate() {
    if (downloading_ || app_.update_pending == 0)
        return UpdateCheck::NothingPending;
    app_.update_pending = 0;

    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(downloading_);

    observer_.ShowDownloadNotice();
    observer_.SetStatusText("Trwa pobieranie danych z serwera");
    const bool downloaded = DownloadUpdate();
    observer_.SetStatusText("");
    // After a failed download dwd.kgl is left unread, so an older one is never applied twice.
    const Applied applied = downloaded ? ApplyDownload() : Applied{};
    observer_.RefreshList();
    if (applied.result == UpdateCheck::Applied && app_.filter_alerts != 0) {
        const FilterMatchNews news = FindFilterMatchNews(ListInputsOf(app_), TodayStamp(clock_));
        if (news.count > 0)
            observer_.AnnounceFilterMatches(news);
    }
    observer_.HideDownloadNotice();
    Tell(applied);
    return applied.result;
}

bool UpdateCycle::DownloadUpdate() {
    // The base address ends in a slash already; the service takes the doubled one.
    return session_.Download("/getdata.php?" + ClientQuery(app_), DownloadFile());
}

UpdateCheck UpdateCycle::ProcessDownload() {
    const Applied applied = ApplyDownload();
    Tell(applied);
    return applied.result;
}

void UpdateCycle::Tell(const Applied& applied) {
    if (applied.result == UpdateCheck::DownloadFailed)
        session_.prompter().ShowMessage(kDownloadNotApplied, "Błąd", MessageIcon::Error);
    TellStoreFull(applied.droppedAds, session_.prompter());
    TellSaveOutcome(applied.saved, SaveReason::Download, session_.prompter());
}

UpdateCycle::Applied UpdateCycle::ApplyDownload() {
    // Read twice: once to know the file is whole, then to merge it, so that nothing of a file cut
    // short is ever applied and the download is never held in memory a second time.
    std::optional<std::string> stamp;
    {
        LineReader in(DownloadFile(), LineReader::Mode::Text);
        if (!in.IsOpen())
            return {};
        stamp = ReadStamp(in);
        if (!IsWholeStoreFile(in)) {
            // A file cut short is never applied, now or later.
            std::error_code ignored;
            std::filesystem::remove(DownloadFile(), ignored);
            return {};
        }
    }
    LineReader in(DownloadFile(), LineReader::Mode::Text);
    ReadStamp(in);
    MergedSections merged = MergeStoreSections(in, app_.ads);
    // The file changed between the readings: what was merged stays, but the stamp must not move,
    // so the next poll brings everything again.
    if (!merged.whole)
        stamp.reset();

    Applied applied;
    applied.droppedAds = merged.droppedAds;
    for (const KGL_MSG& msg : merged.msgs) {
        if (!app_.msgs.Contains(msg))
            app_.msgs.Append(msg);
    }
    applied.saved = SaveDownload(app_, merged.msgs, stamp, clock_);
    applied.result = applied.saved.ok() ? UpdateCheck::Applied : UpdateCheck::NotSaved;
    return applied;
}

}  // namespace kgl
