#include "Accounts.h"
#include "Ads.h"
#include "Exchange.h"
#include "Messages.h"
#include "RecordWriter.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

// Everything that changed after "lt", stamped with a new download stamp; a later download with
// that stamp as "lt" brings exactly what changed since.
std::string GetDataScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const std::string since = SinceStamp(query);
    const std::string stamp = exchange.NextDownloadStamp();

    std::string ads;
    int64_t adCount = 0;
    ForEachAdChangedAfter(db, since, exchange.TodayMidnight(), [&](const PublishedAd& ad) {
        AppendAdRecord(ads, ad, stamp);
        ++adCount;
    });

    std::string messages;
    int64_t messageCount = 0;
    if (const auto account = FindAccountByClientId(db, ParseInt(query.Get("cid")))) {
        ForEachMessageAfter(db, account->id, since, [&](const Message& message) {
            AppendMessageRecord(messages, message, stamp);
            ++messageCount;
        });
    }
    return "lastupdate=" + stamp + "\nadvs=" + std::to_string(adCount) + "\n" + ads +
           "msgs=" + std::to_string(messageCount) + "\n" + messages;
}

}  // namespace kgl::sandbox
