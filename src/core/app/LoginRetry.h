#pragma once

#include "core/app/CheckAccount.h"

namespace kgl {

// How often a login is tried while the service cannot be reached.
constexpr int kLoginTries = 5;

// Calls `check` up to kLoginTries times while it reports a connection error; the last result.
template <class Check>
int RetryWhileConnectionError(Check&& check) {
    int result = kAccountConnectionError;
    for (int i = 0; i < kLoginTries && result == kAccountConnectionError; ++i)
        result = check();
    return result;
}

}  // namespace kgl
