/*
 * Ends a run in a fixed order: it deletes the files of expired ads, then saves, then writes
 * unsaved filters, and gathers every failure into one outcome.
 */
#include "core/app/ExitSequence.h"

#include <string>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/store/Expiry.h"
#include "core/store/Stamps.h"
#include "core/store/StoreFile.h"

namespace kgl {

SaveOutcome RunExitSequence(AppData& app, SecretStore& secrets, const Clock& clock) {
    // Taken once, so every ad is judged against the same day.
    const std::string today = TodayStamp(clock);
    for (int i = 0; i < app.ads.ads_count(); ++i) {
        if (IsExpiredAt(app.ads, i, today))
            DeleteAdFile(app.data_dir, app.ads[i]);
    }
    SaveOutcome outcome = SaveData(app, secrets, clock);
    if (app.filters_unsaved)
        outcome.Add(SaveFilterChanges(SavedFiltersOf(app)));
    return outcome;
}

}  // namespace kgl
