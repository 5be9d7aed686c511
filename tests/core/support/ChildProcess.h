#pragma once

// A process that runs some work until the test kills it, as a crash or a power cut would.

#include <cstdint>
#include <string>

namespace kgl::test {

using ChildWork = void (*)(const std::string& argument);

class ChildProcess {
public:
    // On POSIX systems a fork that runs `work(argument)`. Windows cannot fork: there the test
    // program runs again with only `childTest`, a disabled test that calls
    // `work(ChildArgument())`.
    ChildProcess(const char* childTest, const std::string& argument, ChildWork work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return handle_ != 0; }
    // Kills the child and waits for it; true when the kill is what ended it.
    bool Kill();

private:
    std::intptr_t handle_ = 0;
};

// What the parent handed the child test.
std::string ChildArgument();

}  // namespace kgl::test
