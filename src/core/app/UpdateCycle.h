#pragma once

#include <filesystem>

#include "core/app/SaveOutcome.h"
#include "core/app/UpdateObserver.h"

namespace kgl {

struct AppData;
class Clock;
class ServiceSession;

// How an activation's check for an update ended.
enum class UpdateCheck {
    NothingPending,  // no download was due (or one is already running)
    Applied,         // dwd.kgl arrived whole, was merged, and everything is on disk
    DownloadFailed,  // no whole download arrived: nothing was applied, the stamp stayed
    NotSaved,        // merged, but not everything reached the disk: the stamp stayed
};

// The poll, download and merge cycle: a poll that reports new items marks a download as
// pending, and the next activation change of the main window downloads dwd.kgl into the data
// directory, merges it into the stores and saves them.
class UpdateCycle {
public:
    UpdateCycle(AppData& app, ServiceSession& session, const Clock& clock,
                UpdateObserver& observer);

    // Asks the service how many new ads and messages there are since the last download. False
    // when the service could not be reached (the user has been told).
    bool PollInfo();
    // Downloads and applies a pending update; called on every activation change. Whatever
    // keeps the download from being applied and saved is told to the user.
    UpdateCheck CheckForUpdate();
    // True when the whole update arrived in dwd.kgl.
    bool DownloadUpdate();
    // Applies dwd.kgl only when it holds every record it announces: the ads merged by id, the
    // messages not stored yet appended, then the messages, the ads and last the new stamp saved.
    // Whatever went wrong is told.
    UpdateCheck ProcessDownload();

    std::filesystem::path DownloadFile() const;

private:
    // What applying dwd.kgl did, to be told once the download notice is gone: a box under the
    // notice, which stays above every window, could not be read.
    struct Applied {
        UpdateCheck result = UpdateCheck::DownloadFailed;
        int droppedAds = 0;
        SaveOutcome saved;
    };
    Applied ApplyDownload();
    void Tell(const Applied& applied);

    AppData& app_;
    ServiceSession& session_;
    const Clock& clock_;
    UpdateObserver& observer_;
    // A modal box during a download can deliver another activation; it must not start a second.
    bool downloading_ = false;
};

}  // namespace kgl
