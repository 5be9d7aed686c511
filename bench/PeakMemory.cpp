#include "PeakMemory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kgl::bench {

namespace {

constexpr const char* kHelperOption = "--peak-rss-of";

// The exit status of the child, -1 when it did not exit normally.
int WaitForExit(pid_t child, rusage* usage) {
    int status = 0;
    while (wait4(child, &status, 0, usage) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Linux counts the peak of the memory a process held before an exec into the peak of the
// program it execs, and a spawned child starts out in its parent's memory. Run straight from the
// suite, which holds the full store several times over, the program would report the suite's
// peak. So a fresh copy of the suite, small, forks and execs it: the figure then includes only
// that copy's few megabytes besides the program's own.
long long PeakResidentBytes(const std::vector<std::string>& command) {
    if (command.empty())
        return -1;
    std::vector<std::string> words = {"kargolek_bench", kHelperOption};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    if (::pipe(report) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 1);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    pid_t helper = 0;
    const int failed =
        posix_spawn(&helper, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    std::string kilobytes;
    char chunk[64];
    ssize_t got = 0;
    while (failed == 0 && (got = ::read(report[0], chunk, sizeof chunk)) != 0) {
        if (got > 0)
            kilobytes.append(chunk, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(report[0]);
    if (failed != 0 || WaitForExit(helper, nullptr) != 0 || kilobytes.empty())
        return -1;
    return std::strtoll(kilobytes.c_str(), nullptr, 10) * 1024;
}

std::optional<int> RunPeakHelper(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], kHelperOption) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0)
            ::_exit(127);
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    rusage usage{};
    if (WaitForExit(child, &usage) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);  // in kilobytes
    return 0;
}

}  // namespace kgl::bench
