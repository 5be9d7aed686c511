/*
 * Turns a request's login and password into the account allowed to write or a refusal reply, and
 * reads the "lt" stamp of a poll.
 */
#include "ScriptAuth.h"

#include "Accounts.h"
#include "Scripts.h"
#include "Wire.h"

namespace kgl::sandbox {

Authorization AuthorizeWriter(Database& db, const Query& query) {
    const Authentication auth = Authenticate(db, query.Get("login"), query.Get("password"));
    switch (auth.result) {
        case LoginResult::kOk:
            return {auth.account, {}};
        case LoginResult::kBlocked:
            return {std::nullopt, reply::kBlocked};
        case LoginResult::kWrongPassword:
            break;
    }
    // A wrong password, and any result the switch does not list, ends here with the WRONG_PW
    // reply.
    return {std::nullopt, reply::kWrongPassword};
}

std::string SinceStamp(const Query& query) {
    std::string lt = query.Get("lt");
    // Only a non-empty run of digits passes: "123" is kept, while "12a" gives empty.
    return IsDigits(lt) ? lt : std::string{};
}

}  // namespace kgl::sandbox
