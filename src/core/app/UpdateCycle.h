#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/SaveOutcome.h"
#include "core/app/UpdateObserver.h"

namespace kgl {

struct AppData;
class Clock;
class ServiceSession;
struct TransferProgress;
struct TransferResult;

// How an activation's check for an update ended.
enum class UpdateCheck {
    NothingPending,  // no download was due (or one is already running)
    Running,         // the download goes on in the background; the observer hears of its end
    Applied,         // dwd.kgl arrived whole, was merged, and everything is on disk (the
                     // stamp too, unless the full store dropped ads: they come again)
    Cancelled,       // the user stopped the download: nothing was applied, the stamp stayed
    DownloadFailed,  // no whole download arrived: nothing was applied, the stamp stayed
    NotSaved,        // merged, but not everything reached the disk: the stamp stayed
};

// The poll, download and merge cycle: a poll that reports new items marks a download as
// pending; the download of dwd.kgl into the data directory starts at once (PollAndDownload) or
// at the next activation change of the main window, and its end merges it into the stores and
// saves them. The transfer, the reading of dwd.kgl (its ads kept packed) and the saving of its
// messages run away from the cycle's thread; the expired ads are dropped, the ads merged into the
// store by id and advs.kgl written from it in short steps on that thread (WorkRunner::Continue),
// so the application data changes only there, the window answers between steps, and whatever the
// user does to the store meanwhile (a sort, a read mark, a deletion) stays done and reaches the
// file. This is the one way a download reaches the stores, for the window and the command line.
class UpdateCycle {
public:
    UpdateCycle(AppData& app, ServiceSession& session, const Clock& clock,
                UpdateObserver& observer);
    ~UpdateCycle();

    // Asks the service how many new ads and messages there are since the last download. False
    // when the service could not be reached (the user has been told). Skipped, as a success,
    // while a poll or a download runs.
    bool PollInfo();
    // The poll timer's work: PollInfo, and when it reports news their download at once, in the
    // background, whatever the window does. After the user cancelled a download, the next one
    // waits for an activation change.
    UpdateCheck PollAndDownload();
    // Starts downloading a pending update; called on every activation change. Whatever keeps
    // the download from being applied and saved is told to the user when it ends. Returns the
    // end when it came before returning, else Running.
    UpdateCheck CheckForUpdate();
    // Ends a running download soon: nothing is applied and the stamp stays, so the next poll
    // offers the update again. A merge already under way is finished.
    void CancelDownload();
    bool downloading() const { return downloading_; }

    std::filesystem::path DownloadFile() const;

private:
    // What applying dwd.kgl did, to be told once the download notice is gone: a box under the
    // notice, which stays above every window, could not be read.
    struct Applied {
        UpdateCheck result = UpdateCheck::DownloadFailed;
        // Why no whole download arrived, in the transport's or the disk's own words.
        std::string failure;
        int droppedAds = 0;
        SaveOutcome saved;
    };
    struct Merge;

    void Downloaded(const TransferResult& transfer);
    void Merged(const std::shared_ptr<Merge>& merge);
    void MergeStep(const std::shared_ptr<Merge>& merge);
    void SaveStep(const std::shared_ptr<Merge>& merge);
    void StampStep(const std::shared_ptr<Merge>& merge);
    void FinishStep(const std::shared_ptr<Merge>& merge);
    // Runs `step` after the events waiting now, while the cycle lives.
    void ContinueWith(void (UpdateCycle::*step)(const std::shared_ptr<Merge>&),
                      std::shared_ptr<Merge> merge);
    static Applied NotApplied(std::string failure);
    Applied Commit(Merge& merge);
    void Finish(const Applied& applied);
    // `failure`: that the download was not applied or not saved; `storeFull`: the ads dropped.
    void Tell(const Applied& applied, bool failure, bool storeFull);

    AppData& app_;
    ServiceSession& session_;
    const Clock& clock_;
    UpdateObserver& observer_;
    bool downloading_ = false;
    bool polling_ = false;
    bool heldByCancel_ = false;  // polls start no download until an activation does
    // A trouble that lasts (a failing download, a full disk, a full store) is told when it
    // begins, not again at every poll that retries the download.
    UpdateCheck failureTold_ = UpdateCheck::Applied;  // Applied: none since the last success
    bool storeFullTold_ = false;
    UpdateCheck lastEnd_ = UpdateCheck::NothingPending;
    std::shared_ptr<TransferProgress> progress_;
    // Work handed to the runner comes back only while the cycle lives.
    std::shared_ptr<UpdateCycle*> self_;
};

}  // namespace kgl
