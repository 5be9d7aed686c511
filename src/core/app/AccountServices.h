#pragma once

#include <string>

#include "core/app/SaveOutcome.h"

namespace kgl {

// What the login dialogs and start-up need from the core: the account check and the saving of
// the settings. The program calls the core; tests record the calls.
class AccountServices {
public:
    virtual ~AccountServices() = default;
    // CheckAccount: 0 logged in, 1 wrong password, 2 connection error, 3 blocked.
    virtual int CheckAccount(const std::string& login, const std::string& password) = 0;
    virtual SaveOutcome SaveData() = 0;
    virtual void ApplyAutostart() = 0;
};

}  // namespace kgl
