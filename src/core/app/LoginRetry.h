#pragma once

#include "core/app/CheckAccount.h"

namespace kgl {

// How often a login is tried while the service cannot be reached or its reply came cut short.
constexpr int kLoginTries = 5;

// Whether the service gave no usable answer this time, so that another try may get one.
[[nodiscard]] constexpr bool IsUnanswered(AccountCheckResult result) {
    return result == AccountCheckResult::ConnectionError ||
           result == AccountCheckResult::IncompleteReply;
}

// Calls `check` up to kLoginTries times while it is unanswered; the last result.
template <class Check>
[[nodiscard]] AccountCheckResult RetryWhileUnanswered(Check&& check) {
    AccountCheckResult result = AccountCheckResult::ConnectionError;
    for (int i = 0; i < kLoginTries && IsUnanswered(result); ++i)
        result = check();
    return result;
}

}  // namespace kgl
