#include "Ads.h"
#include "Exchange.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

// The client removes its copy when the reply contains "OK", so only a real deletion says so.
std::string DeleteScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const Authorization auth = AuthorizeWriter(db, query);
    if (!auth.account) {
        return auth.refusal;
    }
    const auto ad = FindAd(db, ParseInt(query.Get("id")));
    if (!ad) {
        return reply::kNoSuchAd;
    }
    if (ad->accountId != auth.account->id) {
        return reply::kError;
    }
    DeleteAd(db, ad->id);
    return reply::kOk;
}

}  // namespace kgl::sandbox
