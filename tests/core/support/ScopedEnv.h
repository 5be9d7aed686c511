#pragma once

// Environment variables set for one scope and put back afterwards, however the scope is left
// (a failed ASSERT returns early).

#include <cstdlib>
#include <optional>
#include <string>

namespace kgl::test {

class ScopedEnv {
public:
    // Only keeps the present value, for a test that sets the variable itself.
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str()))
            saved_ = value;
    }
    ScopedEnv(std::string name, const std::string& value) : ScopedEnv(std::move(name)) {
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

// The service on this machine reached past any proxy the machine names.
class LoopbackService {
public:
    LoopbackService() : noProxy_("NO_PROXY", "127.0.0.1"), noProxyLower_("no_proxy", "127.0.0.1") {}

private:
    ScopedEnv noProxy_;
    ScopedEnv noProxyLower_;
};

}  // namespace kgl::test
