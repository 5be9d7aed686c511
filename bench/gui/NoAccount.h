#pragma once

#include <string>

#include "core/app/AccountServices.h"

namespace kgl::bench {

// The account side of a bench's window: every login accepted, nothing saved or installed.
class NoAccount : public AccountServices {
public:
    AccountCheckResult CheckAccount(const std::string&, const std::string&) override {
        return AccountCheckResult::LoggedIn;
    }
    SaveOutcome SaveData() override { return {}; }
    void ApplyAutostart() override {}
};

}  // namespace kgl::bench
