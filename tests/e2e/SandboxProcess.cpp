/*
 * Starts the exchange-sandbox program as a child process, learns its port from what it prints, and
 * stops it on destruction. The constructor opens a pipe, forks and execs the program with "--port
 * 0" ahead of the caller's options, with the child's stdout on the pipe. ReadPort then reads that
 * pipe until the listening line is complete or twenty seconds pass. The destructor sends SIGTERM,
 * waits up to five seconds, then sends SIGKILL and reaps the child.
 */
#include "SandboxProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kgl::test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(5);
const std::string kListening = "listening on 127.0.0.1:";

// Reads the sandbox's output until it names its port or the time is up.
int ReadPort(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        // The +1 keeps a wait of at least 1 ms when under a millisecond is left. A timeout or
        // error ends the search with port 0.
        if (::poll(&entry, 1, static_cast<int>(left.count()) + 1) <= 0)
            break;
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
        const std::size_t at = text.find(kListening);
        // Waits for the newline so the number is whole: with "…:40123\n" read in two chunks,
        // "…:401" alone is not taken.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            // atoi stops at the newline that follows the digits.
            return std::atoi(text.c_str() + at + kListening.size());
        }
    }
    return 0;
}

}  // namespace

SandboxProcess::SandboxProcess(const std::string& program,
                               const std::vector<std::string>& options) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return;
    // Port 0 lets the sandbox take any free port, which it then reports on stdout.
    std::vector<std::string> args{program, "--port", "0"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    // In the child, stdout is pointed at the pipe's write end and both pipe ends are closed. If
    // execv fails, _exit(127) ends the child without running the parent's exit handlers.
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    // If fork failed, pid_ is negative and port_ stays 0, which port() reports as not started.
    if (pid_ > 0)
        port_ = ReadPort(output_);
}

SandboxProcess::~SandboxProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so this checks every 10 ms
        // until the deadline.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (output_ >= 0)
        ::close(output_);
}

}  // namespace kgl::test
