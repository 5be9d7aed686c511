#pragma once

#include "core/adlist/FilterMatchNews.h"

namespace kgl {

struct TransferProgress;

// What the update cycle shows the user; the main window is the real one. The status text
// ("Trwa pobieranie danych z serwera" while a download or a request runs) is the session's.
class UpdateObserver {
public:
    virtual ~UpdateObserver() = default;

    // The new-items notice, with the new messages and the new ads to announce.
    virtual void ShowNotice(int newMessages, int newAds) = 0;
    // The download notice, while a download runs: it shows `progress` and may cancel through
    // it; `progress` lives until the notice is hidden.
    virtual void ShowDownloadNotice(TransferProgress& progress) = 0;
    virtual void HideDownloadNotice() = 0;
    // Rebuilds the list in its current view mode and page.
    virtual void RefreshList() = 0;
    // Whether the last poll reached the service; shown until a later poll says otherwise.
    virtual void ShowServiceReachable(bool reachable) = 0;
    // A download applied and saved brought new ads that the active filters accept (only while
    // the user asked for such alerts).
    virtual void AnnounceFilterMatches(const FilterMatchNews& news) = 0;
};

}  // namespace kgl
