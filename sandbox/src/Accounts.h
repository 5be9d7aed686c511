#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Records.h"

namespace kgl::sandbox {

class Database;

enum class LoginResult { kOk, kWrongPassword, kBlocked };

struct Authentication {
    LoginResult result = LoginResult::kWrongPassword;
    Account account;  // valid for kOk and kBlocked
};

// Logins are unique regardless of ASCII letter case.
Account CreateAccount(Database& db, std::string_view login, std::string_view password,
                      bool blocked);
std::optional<Account> FindAccountByLogin(Database& db, std::string_view login);
std::optional<Account> FindAccountByClientId(Database& db, int64_t clientId);
std::optional<Account> FindAccountByCard(Database& db, int64_t cardId);
std::vector<Account> ListAccounts(Database& db);

// An unknown login and a wrong password both give kWrongPassword; only with the right password
// does a blocked account learn that it is blocked.
Authentication Authenticate(Database& db, std::string_view login, std::string_view password);

}  // namespace kgl::sandbox
