#pragma once

#include <optional>
#include <string>

#include "Records.h"

namespace kgl::sandbox {

class Database;
class Query;

// The account that sent "login" and "password", when it may change anything; otherwise
// `refusal` holds the reply ("WRONG_PW" or "BLOCKED", neither of which contains "OK").
struct Authorization {
    std::optional<Account> account;
    std::string refusal;
};

Authorization AuthorizeWriter(Database& db, const Query& query);

// The "lt" of a poll or download: a stamp of digits, or empty (everything) for anything else.
std::string SinceStamp(const Query& query);

}  // namespace kgl::sandbox
