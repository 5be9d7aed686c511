#pragma once

#include <string>

namespace kgl {

struct AppData;
class Prompter;
class Transport;

// Results of the account check.
enum AccountCheckResult : int {
    kAccountLoggedIn = 0,
    kAccountWrongPassword = 1,
    kAccountConnectionError = 2,  // also any reply that cannot be used
    kAccountBlocked = 3,
};

// Asks the service whether the login (Windows-1250 bytes) and password let the user in, and takes
// the client id, poll period and banner flag the service dictates from any usable reply.
int CheckAccount(AppData& app, const std::string& login, const std::string& password,
                 Transport& transport, Prompter& prompter);

}  // namespace kgl
