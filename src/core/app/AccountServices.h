#pragma once

#include <string>

#include "core/app/CheckAccount.h"
#include "core/app/SaveOutcome.h"

namespace kgl {

// What the login dialogs and start-up need from the core: the account check and the saving of
// the settings. The program calls the core; tests record the calls.
class AccountServices {
public:
    virtual ~AccountServices() = default;
    [[nodiscard]] virtual AccountCheckResult CheckAccount(const std::string& login,
                                                          const std::string& password) = 0;
    virtual SaveOutcome SaveData() = 0;
    virtual void ApplyAutostart() = 0;
};

}  // namespace kgl
