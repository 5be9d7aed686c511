#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/store/AdStore.h"

namespace kgl {

class ServiceSession;

// The script and query that ask the service to delete one of the user's ads; login and password
// escaped.
std::string DeleteAdQuery(std::string_view login, std::string_view password, int32_t id);

// The service's reply to a deletion of an ad it does not have.
inline constexpr const char* kAdGoneReply = "NO_SUCH_AD";

enum class DeleteAdResult {
    Cancelled,  // the user answered No
    NotSent,    // the service could not be reached; the transport has told the user
    Refused,    // the service's reply held neither "OK" nor kAdGoneReply; the user has been told
    Deleted,    // gone from the service and from the store; the user has been told
};

// "Usuń" on a row: asks the user, sends the request as the session's account and withdraws the ad
// at `index` from the store (AdStore::Withdraw) when the reply contains "OK" or kAdGoneReply
// anywhere. `afterRemoval` rebuilds the list
// before the user is told, so the deleted ad is no longer on screen when the confirmation appears.
DeleteAdResult DeleteAd(AdStore& ads, int index, ServiceSession& session,
                        const std::function<void()>& afterRemoval);

}  // namespace kgl
