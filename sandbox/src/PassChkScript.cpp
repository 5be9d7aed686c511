#include "Accounts.h"
#include "Exchange.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {
namespace {
// The first version of the client the exchange still fully supports.
constexpr int kCurrentVersion = 104;
}  // namespace

// Every reply carries the period and the banner flag: the client reads a missing or zero period
// as a failed connection, whatever the status words say.
std::string PassChkScript(Exchange& exchange, const Query& query) {
    const auto lock = exchange.Lock();
    const Authentication auth =
        Authenticate(exchange.db(), query.Get("login"), query.Get("password"));
    std::string status;
    if (ParseInt(query.Get("version")) < kCurrentVersion) {
        status = "OLD_VERSION ";
    }
    int64_t clientId = 0;
    switch (auth.result) {
        case LoginResult::kOk:
            status += "LOGIN_OK";
            clientId = auth.account.clientId;
            break;
        case LoginResult::kBlocked:
            status += "BLOCKED";
            break;
        case LoginResult::kWrongPassword:
            status += "WRONG_PW";
            break;
    }
    const ServiceSettings& settings = exchange.settings();
    return status + "\n" + std::to_string(clientId) + "\n" + std::to_string(settings.pollMs) +
           "\n" + (settings.banner ? "1" : "0") + "\n";
}

}  // namespace kgl::sandbox
