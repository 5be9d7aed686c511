#pragma once

// Environment variables set for one scope and put back afterwards, however the scope is left
// (a failed ASSERT returns early).

#include <cstdlib>
#include <optional>
#include <string>

namespace kgl::test {

inline void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void UnsetEnv(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");  // an empty value removes the variable there
#else
    unsetenv(name.c_str());
#endif
}

class ScopedEnv {
public:
    // Only keeps the present value, for a test that sets the variable itself.
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str()))
            saved_ = value;
    }
    ScopedEnv(std::string name, const std::string& value) : ScopedEnv(std::move(name)) {
        SetEnv(name_, value);
    }
    ~ScopedEnv() {
        if (saved_)
            SetEnv(name_, *saved_);
        else
            UnsetEnv(name_);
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
