#include <algorithm>

#include "Ads.h"
#include "Exchange.h"
#include "ScriptAuth.h"
#include "Scripts.h"
#include "StampClock.h"
#include "Wire.h"

namespace kgl::sandbox {
namespace {

// Fills the fields an author sets from the query; false when the ad cannot be published.
bool ReadEditableFields(const Query& query, Ad& ad) {
    const std::string pl = query.Get("pl");
    if (pl != "L" && pl != "P") {
        return false;
    }
    ad.pl = pl[0];
    ad.date_from = query.Get("date_from");
    ad.date_to = query.Get("date_to");
    if (StampClock::Parse(ad.date_from) < 0 || StampClock::Parse(ad.date_to) < 0 ||
        ad.date_to < ad.date_from) {
        return false;
    }
    ad.country_from = StoredText(query.Get("country_from"), width::kCountry);
    ad.country_to = StoredText(query.Get("country_to"), width::kCountry);
    ad.city_from = StoredText(query.Get("city_from"), width::kCity);
    ad.city_to = StoredText(query.Get("city_to"), width::kCity);
    // The client sends the "+" of a vehicle type as "|" (a bare "+" in a query means a space).
    std::string type = query.Get("type");
    std::replace(type.begin(), type.end(), '|', '+');
    ad.type = StoredText(type, width::kType);
    ad.length = ParseInt(query.Get("length"));
    ad.capacity = ParseInt(query.Get("capacity"));
    ad.tons = ParseInt(query.Get("tons"));
    ad.body = StoredText(query.Get("body"), width::kBody);
    ad.adr = StoredText(query.Get("adr"), width::kAdr);
    ad.prize = StoredText(query.Get("prize"), width::kPrize);
    ad.comment = StoredText(query.Get("comment"), width::kComment);
    ad.state_from = StoredText(query.Get("state_from"), width::kState);
    ad.state_to = StoredText(query.Get("state_to"), width::kState);
    return true;
}

}  // namespace

// "id" 0 (or none) publishes a new ad; any other id replaces that ad, only for its author.
std::string AddScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    Database& db = exchange.db();
    const Authorization auth = AuthorizeWriter(db, query);
    if (!auth.account) {
        return auth.refusal;
    }
    const int64_t id = ParseInt(query.Get("id"));
    Ad ad;
    if (id != 0) {
        const auto stored = FindAd(db, id);
        if (!stored || stored->accountId != auth.account->id) {
            return reply::kError;
        }
        ad = *stored;
    }
    if (!ReadEditableFields(query, ad)) {
        return reply::kError;
    }
    ad.changed = exchange.NextChangeStamp();
    if (id == 0) {
        ad.accountId = auth.account->id;
        ad.date_add = ad.changed;
        ad.ocp = "NIE";
        ad.id = InsertAd(db, ad);
    } else {
        ReplaceAd(db, ad);
    }
    return std::string(reply::kOk) + "id=" + std::to_string(ad.id) + "\n";
}

}  // namespace kgl::sandbox
