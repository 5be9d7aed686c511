#include "Accounts.h"
#include "Ads.h"
#include "Exchange.h"
#include "Messages.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

// New ads and messages since "lt", counted exactly as getdata.php would deliver them.
std::string InfoScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    const std::string since = SinceStamp(query);
    const int64_t ads = CountAdsChangedAfter(exchange.db(), since, exchange.TodayMidnight());
    int64_t messages = 0;
    if (const auto account = FindAccountByClientId(exchange.db(), ParseInt(query.Get("cid")))) {
        messages = CountMessagesAfter(exchange.db(), account->id, since);
    }
    return std::to_string(ads) + "\n" + std::to_string(messages) + "\n";
}

}  // namespace kgl::sandbox
