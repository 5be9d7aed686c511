#pragma once

#include <cstdint>
#include <string>

namespace kgl {

struct AppData;
class ServiceSession;

// Results of the account check.
enum class AccountCheckResult : uint8_t {
    LoggedIn,
    WrongPassword,
    ConnectionError,  // also any reply that cannot be used
    Blocked,
    IncompleteReply,  // the reply ended before its last line did: nothing of it was used
};

// Asks the service whether the login (Windows-1250 bytes) and password let the user in, and takes
// the client id, poll period (within BoundedPollPeriod) and banner flag the service dictates from
// any usable reply: one whose four lines each came with their line end. A login the service
// accepts becomes the session's account.
[[nodiscard]] AccountCheckResult CheckAccount(AppData& app, ServiceSession& session,
                                              const std::string& login,
                                              const std::string& password);

}  // namespace kgl
