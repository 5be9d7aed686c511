#include "app/ExitSequence.h"

#include <string>

#include "app/AppData.h"
#include "app/Settings.h"
#include "store/Expiry.h"
#include "store/Stamps.h"
#include "store/StoreFile.h"

namespace kgl {

SaveOutcome RunExitSequence(AppData& app, SecretStore& secrets, const Clock& clock) {
    const std::string today = TodayStamp(clock);
    for (const ADV& ad : app.ads.records()) {
        if (IsExpired(ad, today.c_str()))
            DeleteAdFile(app.data_dir, ad);
    }
    return SaveData(app, secrets, clock);
}

}  // namespace kgl
