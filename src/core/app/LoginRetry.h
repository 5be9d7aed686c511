#pragma once

#include "core/app/CheckAccount.h"

namespace kgl {

// How often a login is tried while the service cannot be reached.
constexpr int kLoginTries = 5;

// Calls `check` up to kLoginTries times while it reports a connection error; the last result.
template <class Check>
[[nodiscard]] AccountCheckResult RetryWhileConnectionError(Check&& check) {
    AccountCheckResult result = AccountCheckResult::ConnectionError;
    for (int i = 0; i < kLoginTries && result == AccountCheckResult::ConnectionError; ++i)
        result = check();
    return result;
}

}  // namespace kgl
