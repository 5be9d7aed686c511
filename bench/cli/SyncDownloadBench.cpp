// kargolek_sync_bench: a full download (50,000 ads, the sandbox's most) over a 2 MB/s link,
// applied and saved by "kargolek-cli sync", once as it travels compressed and once with the
// sandbox's compression off: both times and their ratio. Target: the compressed one under 3 s.
// Non-zero exit when it is missed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SandboxProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kThrottle = "2000000";
constexpr double kTargetSeconds = 3;

bool targetMet = true;

// Runs "kargolek-cli sync" as demo against the sandbox, the password on its standard input;
// the seconds it took, or a negative number when it did not end with 0.
double TimeSync(const std::string& serviceBase, const fs::path& dataDir) {
    std::vector<std::string> words = {KARGOLEK_CLI_PROGRAM, "sync",    "--dir",
                                      dataDir.string(),     "--login", "demo",
                                      "--password-stdin"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"KARGOLEK_SERVICE_URL=" + serviceBase};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("KARGOLEK_SERVICE_URL=", 0) != 0)
            variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int input[2];
    if (::pipe(input) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    const char password[] = "demo\n";
    if (failed == 0 && ::write(input[1], password, sizeof password - 1) < 0)
        std::perror("kargolek-cli's input");
    ::close(input[1]);
    if (failed != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

// One sandbox over the shared database, with its compression on or off, and a fresh data
// directory for the sync.
double TimeFullDownload(const fs::path& dir, bool compression) {
    const fs::path dataDir = dir / (compression ? "compressed" : "uncompressed");
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    kgl::test::SandboxProcess sandbox(
        KARGOLEK_SANDBOX_PROGRAM,
        {"--seed", "50000", "--throttle", kThrottle, "--compression", compression ? "1" : "0",
         "--poll-ms", "600000", "--banner", "0", "--combo", KARGOLEK_COMBO_FILE, "--db",
         (dir / "sandbox.db").string()});
    if (sandbox.port() == 0)
        return -1;
    return TimeSync(sandbox.base(), dataDir);
}

void BM_SyncFullDownload(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "kgl-sync-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (auto _ : state) {
        const double compressed = TimeFullDownload(dir, true);
        const double uncompressed = TimeFullDownload(dir, false);
        if (compressed < 0 || uncompressed < 0) {
            state.SkipWithError("the sandbox or kargolek-cli sync failed");
            targetMet = false;
            break;
        }
        state.counters["compressed_s"] = compressed;
        state.counters["uncompressed_s"] = uncompressed;
        state.counters["ratio"] = uncompressed / compressed;
        state.SetIterationTime(compressed);
        std::printf(
            "full download at 2 MB/s through kargolek-cli sync: %.2f s compressed, %.2f s "
            "uncompressed, %.1fx (target: compressed < %.0f s)\n",
            compressed, uncompressed, uncompressed / compressed, kTargetSeconds);
        targetMet = compressed < kTargetSeconds;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SyncFullDownload)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return targetMet ? 0 : 1;
}
