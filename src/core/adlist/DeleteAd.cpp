#include "core/adlist/DeleteAd.h"

#include "core/platform/Prompter.h"
#include "core/service/QueryEscape.h"
#include "core/service/ServiceSession.h"

namespace kgl {

namespace {
// The ad's place now: still `index` unless the store has moved, else the first with its id.
int LocateAd(const AdStore& ads, int index, int32_t id) {
    if (index < ads.ads_count() && ads.IdAt(index) == id)
        return index;
    for (int i = 0; i < ads.ads_count(); ++i) {
        if (ads.IdAt(i) == id)
            return i;
    }
    return -1;
}
}  // namespace

std::string DeleteAdQuery(std::string_view login, std::string_view password, int32_t id) {
    return "delete.php?login=" + EscapeQueryValue(login) +
           "&password=" + EscapeQueryValue(password) + "&id=" + std::to_string(id);
}

DeleteAdResult DeleteAd(AdStore& ads, int index, ServiceSession& session,
                        const std::function<void()>& afterRemoval) {
    if (index < 0 || index >= ads.ads_count())
        return DeleteAdResult::Cancelled;
    // The question runs its own event loop, in which a download may merge or purge ads and move
    // them; the ad is therefore followed by its id, not by its place.
    const int32_t id = ads.IdAt(index);
    Prompter& prompter = session.prompter();
    if (!prompter.AskYesNo("Czy na pewno chcesz usunąć to ogłoszenie?", "Usuń",
                           MessageIcon::Question)) {
        return DeleteAdResult::Cancelled;
    }
    const Credentials& account = session.credentials();
    const std::optional<std::string> reply =
        session.Request(DeleteAdQuery(account.login, account.password, id));
    if (!reply)
        return DeleteAdResult::NotSent;
    // "OK" is all that matters in the reply, but for the service's word that the ad is not there
    // (deleted before, by this program killed before it saved, or elsewhere): gone is done.
    if (reply->find("OK") == std::string::npos && reply->find(kAdGoneReply) == std::string::npos) {
        prompter.ShowMessage("Błąd. Serwer nie usunął ogłoszenia.", "", MessageIcon::Error);
        return DeleteAdResult::Refused;
    }
    const int current = LocateAd(ads, index, id);
    if (current >= 0)
        ads.Withdraw(current);
    if (afterRemoval)
        afterRemoval();
    prompter.ShowMessage("Ogłoszenie zostało usunięte.", "", MessageIcon::Information);
    return DeleteAdResult::Deleted;
}

}  // namespace kgl
