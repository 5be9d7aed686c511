#include "adlist/DeleteAd.h"

#include "platform/Prompter.h"
#include "platform/Transport.h"
#include "service/QueryEscape.h"

namespace kgl {

namespace {
// The service's reply is read into a buffer of this size; "OK" is all that matters in it.
constexpr std::size_t kDeleteReplySize = 1024;

// The ad's place now: still `index` unless the store has moved, else the first with its id.
int LocateAd(const AdStore& ads, int index, int32_t id) {
    if (index < ads.ads_count() && ads[index].id == id)
        return index;
    for (int i = 0; i < ads.ads_count(); ++i) {
        if (ads[i].id == id)
            return i;
    }
    return -1;
}
}  // namespace

std::string DeleteAdQuery(std::string_view login, std::string_view password, int32_t id) {
    return "delete.php?login=" + EscapeQueryValue(login) +
           "&password=" + EscapeQueryValue(password) + "&id=" + std::to_string(id);
}

DeleteAdResult DeleteAd(AdStore& ads, int index, const std::string& login,
                        const std::string& password, Prompter& prompter, Transport& transport,
                        const std::string& baseUrl, const std::function<void()>& afterRemoval) {
    if (index < 0 || index >= ads.ads_count())
        return DeleteAdResult::Cancelled;
    // The question runs its own event loop, in which a download may merge or purge ads and move
    // them; the ad is therefore followed by its id, not by its place.
    const int32_t id = ads[index].id;
    if (!prompter.AskYesNo("Czy na pewno chcesz usunąć to ogłoszenie?", "Usuń",
                           MessageIcon::Question)) {
        return DeleteAdResult::Cancelled;
    }
    std::string reply;
    const std::string query = DeleteAdQuery(login, password, id);
    if (transport.RequestToBuffer(reply, kDeleteReplySize, baseUrl, query) != 0) {
        return DeleteAdResult::NotSent;
    }
    if (reply.find("OK") == std::string::npos) {
        prompter.ShowMessage("Błąd. Serwer nie usunął ogłoszenia.", "", MessageIcon::Error);
        return DeleteAdResult::Refused;
    }
    const int current = LocateAd(ads, index, id);
    if (current >= 0)
        ads.RemoveAt(current);
    if (afterRemoval)
        afterRemoval();
    prompter.ShowMessage("Ogłoszenie zostało usunięte.", "", MessageIcon::Information);
    return DeleteAdResult::Deleted;
}

}  // namespace kgl
