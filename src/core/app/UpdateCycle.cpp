#include "core/app/UpdateCycle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/adlist/FilterMatchNews.h"
#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/platform/Transport.h"
#include "core/service/QueryEscape.h"
#include "core/service/ReplyLines.h"
#include "core/service/ServiceSession.h"
#include "core/store/DataFiles.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/PathText.h"
#include "core/store/Stamps.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreFileWriter.h"

namespace kgl {
namespace {

constexpr const char* kDownloadNotApplied = "Nie udało się pobrać nowych danych z serwera";
constexpr const char* kNothingChanged =
    "Nic nie zostało zmienione; dane zostaną pobrane ponownie przy następnym połączeniu z "
    "serwerem.";
constexpr const char* kDownloadScript = "getdata.php";

// The first line of dwd.kgl: the new stamp, when its key names it.
std::optional<std::string> ReadStamp(LineReader& in) {
    std::optional<SectionLine> line = ReadSectionLine(in, "lastupdate");
    return line ? std::optional<std::string>(std::move(line->value)) : std::nullopt;
}

// The client id and the stamp of the last download, as both requests send them.
std::string ClientQuery(const AppData& app) {
    return "cid=" + std::to_string(app.client_id) + "&lt=" + EscapeQueryValue(app.lastupdate);
}

// What the download asks for. The base address ends in a slash already; the service takes the
// doubled one. Built by appending: GCC 12 warns falsely of overlapping copies in a chain of +.
std::string DownloadTarget(const AppData& app) {
    std::string target = "/";
    target += kDownloadScript;
    target += '?';
    target += ClientQuery(app);
    return target;
}

// Records merged into the store, or written to advs.kgl, in one step on the cycle's thread: a
// few milliseconds, so that the window answers between steps.
constexpr int kRecordsPerStep = 1000;

// What reading dwd.kgl brought.
struct DownloadRead {
    bool whole = false;   // every record the file announces was there; nothing is merged otherwise
    std::string failure;  // why not, when not
    std::optional<std::string> stamp;
    std::vector<KGL_MSG> msgs;
    int droppedAds = 0;
    PackedAds packed;  // the ads, when they are merged later
};

DownloadRead NotWhole(std::string failure) {
    DownloadRead read;
    read.failure = std::move(failure);
    return read;
}

// Reads dwd.kgl twice: once to know the file is whole and its stamp plausible, then its sections
// through `readSections`, so that nothing of a file cut short or broken is ever applied. Touches
// nothing but its arguments.
template <class ReadSections>
DownloadRead ReadDownloadFile(const std::filesystem::path& file, ReadSections&& readSections) {
    std::optional<std::string> stamp;
    {
        LineReader in(file, LineReader::Mode::Text);
        if (!in.IsOpen())
            return NotWhole("nie można odczytać pobranego pliku " + PathText(file));
        stamp = ReadStamp(in);
        // A stamp that cannot be one marks a broken reply as much as a cut file does.
        if ((stamp && !IsPlausibleStamp(*stamp)) || !IsWholeStoreFile(in)) {
            // A file cut short or broken is never applied, now or later.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            return NotWhole("pobrany plik " + PathText(file) +
                            " jest niekompletny albo uszkodzony");
        }
    }
    LineReader in(file, LineReader::Mode::Text);
    ReadStamp(in);
    DownloadRead read;
    read.whole = true;
    // The file changed between the readings: what was read stays, but the stamp must not move,
    // so the next poll brings everything again.
    if (readSections(in, read))
        read.stamp = std::move(stamp);
    return read;
}

// Keeps the ads packed, for a merge on the store's own thread.
DownloadRead PackDownloadFile(const std::filesystem::path& file) {
    return ReadDownloadFile(file, [](LineReader& in, DownloadRead& read) {
        PackedSections packed = PackStoreSections(in);
        read.msgs = std::move(packed.msgs);
        read.packed = std::move(packed.ads);
        return packed.whole;
    });
}

}  // namespace

// A download on its way into the store: read and packed away from the cycle's thread, then
// merged and written in steps on it.
struct UpdateCycle::Merge {
    DownloadRead read;
    SaveOutcome saved;
    std::optional<PackedAds::Cursor> next;  // the next packed ad to merge
    std::optional<StoreFileWriter> writer;
    Applied applied;  // once saved
};

UpdateCycle::UpdateCycle(AppData& app, ServiceSession& session, const Clock& clock,
                         UpdateObserver& observer)
    : app_(app),
      session_(session),
      clock_(clock),
      observer_(observer),
      self_(std::make_shared<UpdateCycle*>(this)) {}

UpdateCycle::~UpdateCycle() {
    CancelDownload();
}

std::filesystem::path UpdateCycle::DownloadFile() const {
    return app_.data_dir / kDownloadFile;
}

bool UpdateCycle::PollInfo() {
    if (downloading_ || polling_)
        return true;
    polling_ = true;
    const ServiceSession::Reply reply =
        session_.Fetch("info.php?" + ClientQuery(app_), WorkRunner::Wait::Background);
    polling_ = false;
    observer_.ShowServiceReachable(reply.text.has_value());
    // Told once this poll has ended, so that polls go on while the box waits for the user.
    if (!reply.text) {
        session_.TellUnreachable(reply.failure, WorkRunner::Wait::Background);
        return false;
    }

    const std::vector<ReplyLine> lines = CutReplyLines(*reply.text, 3);
    const int newAds = ToInt(lines[0].text.c_str());
    const int newMessages = ToInt(lines[1].text.c_str());
    const int announcedAds = lines[2].endedByLineFeed ? ToInt(lines[2].text.c_str()) : newAds;

    if (int64_t{newMessages} + newAds > 0)
        app_.update_pending = 1;
    if (int64_t{newMessages} + announcedAds > 0)
        observer_.ShowNotice(newMessages, announcedAds);
    return true;
}

UpdateCheck UpdateCycle::PollAndDownload() {
    if (!PollInfo() || heldByCancel_)
        return UpdateCheck::NothingPending;
    return CheckForUpdate();
}

UpdateCheck UpdateCycle::CheckForUpdate() {
    // A poll still running finishes first, and downloads what it found.
    if (downloading_ || polling_ || app_.update_pending == 0)
        return UpdateCheck::NothingPending;
    app_.update_pending = 0;
    heldByCancel_ = false;
    downloading_ = true;

    progress_ = std::make_shared<TransferProgress>();
    observer_.ShowDownloadNotice(*progress_);
    session_.StartDownload(DownloadTarget(app_), DownloadFile(), progress_,
                           [cycle = std::weak_ptr<UpdateCycle*>(self_)](const TransferResult& r) {
                               if (const auto alive = cycle.lock())
                                   (*alive)->Downloaded(r);
                           });
    return downloading_ ? UpdateCheck::Running : lastEnd_;
}

void UpdateCycle::CancelDownload() {
    if (progress_)
        progress_->cancel = true;
}

void UpdateCycle::Downloaded(const TransferResult& transfer) {
    // After a failed download dwd.kgl is left unread, so an older one is never applied twice.
    if (!transfer.ok()) {
        Applied failed = NotApplied(transfer.failure);
        if (transfer.cancelled) {
            failed.result = UpdateCheck::Cancelled;
            heldByCancel_ = true;
        }
        Finish(failed);
        return;
    }
    // The list goes on using, sorting and marking the store meanwhile, so the worker only reads
    // the file and saves the messages; the ads are merged by id into the store itself, in steps
    // on this thread, so that whatever the user did in between stays done.
    auto merge = std::make_shared<Merge>();
    session_.runner().Start(
        [merge, file = DownloadFile(), dataDir = app_.data_dir] {
            merge->read = PackDownloadFile(file);
            if (merge->read.whole)
                merge->saved = SaveMessageFiles(dataDir, merge->read.msgs);
        },
        [merge, cycle = std::weak_ptr<UpdateCycle*>(self_)] {
            if (const auto alive = cycle.lock())
                (*alive)->Merged(merge);
        });
}

void UpdateCycle::Merged(const std::shared_ptr<Merge>& merge) {
    if (!merge->read.whole) {
        Finish(NotApplied(merge->read.failure));
        return;
    }
    // Expired ads make room before new ones arrive: a store at its limit takes the new ads
    // rather than dropping them while it still holds ads nobody can use.
    DropExpiredAds(app_.ads, clock_);
    merge->next.emplace(merge->read.packed);
    MergeStep(merge);
}

void UpdateCycle::MergeStep(const std::shared_ptr<Merge>& merge) {
    ADV ad;
    for (int i = 0; i < kRecordsPerStep && merge->next->Next(ad); ++i)
        merge->read.droppedAds += app_.ads.Merge(ad) ? 0 : 1;
    if (merge->next->position() < merge->read.packed.size()) {
        ContinueWith(&UpdateCycle::MergeStep, merge);
        return;
    }
    merge->next.reset();
    merge->read.packed = {};
    merge->writer.emplace(app_.data_dir);
    SaveStep(merge);
}

void UpdateCycle::SaveStep(const std::shared_ptr<Merge>& merge) {
    // A change of the store between steps starts the file over, so the file holds it too.
    if (!merge->writer->WriteSome(app_.ads, kRecordsPerStep)) {
        ContinueWith(&UpdateCycle::SaveStep, merge);
        return;
    }
    // Flushing to the disk may take long and needs nothing of the store: off this thread.
    FileError error = FileError::None;
    const std::weak_ptr<UpdateCycle*> cycle = self_;
    session_.runner().Run([&] { error = merge->writer->Commit(); }, WorkRunner::Wait::Background);
    if (cycle.expired())
        return;
    if (error != FileError::None)
        merge->saved.unsaved.push_back({app_.data_dir / kAdsFile, error});
    ContinueWith(&UpdateCycle::StampStep, merge);
}

void UpdateCycle::StampStep(const std::shared_ptr<Merge>& merge) {
    // The stamp's durable write and the list's refresh, each a step of its own.
    merge->applied = Commit(*merge);
    ContinueWith(&UpdateCycle::FinishStep, merge);
}

void UpdateCycle::FinishStep(const std::shared_ptr<Merge>& merge) {
    Finish(merge->applied);
}

void UpdateCycle::ContinueWith(void (UpdateCycle::*step)(const std::shared_ptr<Merge>&),
                               std::shared_ptr<Merge> merge) {
    session_.runner().Continue(
        [step, merge = std::move(merge), cycle = std::weak_ptr<UpdateCycle*>(self_)] {
            if (const auto alive = cycle.lock())
                ((*alive)->*step)(merge);
        });
}

UpdateCycle::Applied UpdateCycle::NotApplied(std::string failure) {
    Applied applied;
    applied.failure = std::move(failure);
    return applied;
}

UpdateCycle::Applied UpdateCycle::Commit(Merge& merge) {
    for (const KGL_MSG& msg : merge.read.msgs) {
        if (!app_.msgs.Contains(msg))
            app_.msgs.Append(msg);
    }
    Applied applied;
    applied.droppedAds = merge.read.droppedAds;
    applied.saved = std::move(merge.saved);
    // The stamp moves only once the messages and the ads are on disk, and never past ads the
    // full store could not take: the next download brings them again.
    if (applied.saved.ok() && merge.read.stamp && merge.read.droppedAds == 0)
        applied.saved.Add(SaveNewStamp(app_, *merge.read.stamp));
    applied.result = applied.saved.ok() ? UpdateCheck::Applied : UpdateCheck::NotSaved;
    return applied;
}

void UpdateCycle::Finish(const Applied& applied) {
    lastEnd_ = applied.result;
    observer_.RefreshList();
    if (applied.result == UpdateCheck::Applied && app_.filter_alerts != 0) {
        const FilterMatchNews news = FindFilterMatchNews(ListInputsOf(app_), TodayStamp(clock_));
        if (news.count > 0)
            observer_.AnnounceFilterMatches(news);
    }
    observer_.HideDownloadNotice();
    progress_.reset();
    downloading_ = false;

    const bool failed =
        applied.result == UpdateCheck::DownloadFailed || applied.result == UpdateCheck::NotSaved;
    const bool tellFailure = failed && applied.result != failureTold_;
    const bool tellStoreFull = applied.droppedAds > 0 && !storeFullTold_;
    // A cancel says nothing of the service or the disk; only what reached the store says
    // whether it is still full.
    if (applied.result != UpdateCheck::Cancelled)
        failureTold_ = failed ? applied.result : UpdateCheck::Applied;
    if (applied.result == UpdateCheck::Applied || applied.result == UpdateCheck::NotSaved)
        storeFullTold_ = applied.droppedAds > 0;
    // Last: polls go on under a box and may start the next download meanwhile.
    Tell(applied, tellFailure, tellStoreFull);
}

void UpdateCycle::Tell(const Applied& applied, bool failure, bool storeFull) {
    if (failure && applied.result == UpdateCheck::DownloadFailed) {
        // The address without its query: the cause, not the account's stamp, is what helps.
        std::string text = std::string(kDownloadNotApplied) + " (" + session_.baseUrl() +
                           kDownloadScript + "):\n" + applied.failure + ".\n" + kNothingChanged;
        session_.prompter().ShowMessage(text, "Błąd", MessageIcon::Error);
    }
    if (storeFull)
        TellStoreFull(applied.droppedAds, StoreFullRetry::NextDownload, session_.prompter());
    // Where the password is kept is reported by a save once per run, so it is told whatever the
    // download's result; files that could not be saved only when that trouble began.
    SaveOutcome told = applied.saved;
    if (!failure)
        told.unsaved.clear();
    TellSaveOutcome(told, SaveReason::Download, session_.prompter());
}

}  // namespace kgl
