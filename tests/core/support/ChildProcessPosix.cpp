/*
 * Forks a child that runs the given work until it is killed with SIGKILL. The argument is kept in
 * a static so ChildArgument can read it in the child.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"

namespace kgl::test {

namespace {
std::string& Argument() {
    static std::string argument;
    return argument;
}
}  // namespace

ChildProcess::ChildProcess(const char*, const std::string& argument, ChildWork work) {
    const pid_t child = fork();
    if (child == 0) {
        Argument() = argument;
        work(argument);
        // _exit keeps the child from returning into the test runner.
        _exit(0);
    }
    handle_ = child > 0 ? child : 0;
}

ChildProcess::~ChildProcess() {
    if (handle_ != 0)
        Kill();
}

bool ChildProcess::Kill() {
    const auto child = static_cast<pid_t>(handle_);
    handle_ = 0;
    kill(child, SIGKILL);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

std::string ChildArgument() {
    return Argument();
}

}  // namespace kgl::test
