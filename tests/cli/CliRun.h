/*
 * Runs the command-line tool in-process on string streams with a test's fakes, and returns its
 * exit status, its output and the download time limit it asked for. The transport factory wraps
 * the fake transport, so the tool owns a fresh object on each run while every request still lands
 * in the shared fake.
 */
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "support/Fakes.h"

namespace kgl::cli::test {

// One in-process run of the tool with recorded streams.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
    // What the tool asked of the downloads, when it made a transport.
    std::optional<DownloadTimeLimit> downloadTime;
};

inline CliRun RunTool(const std::vector<std::string>& args, kgl::test::FakePlatform& fakes,
                      const std::string& input = {}) {
    CliRun run;
    CliServices services{
        fakes.clock,
        fakes.secrets,
        [&fakes, &run](const DownloadTimeLimit& downloadTime) {
            // Recorded on every factory call; it stays empty when the tool exits before making a
            // transport, for example on a refused --timeout.
            run.downloadTime = downloadTime;
            // The fake answers from the test's queue; the tool owns what the factory gives.
            struct Forward : Transport {
                explicit Forward(Transport& t) : inner(t) {}
                TransferResult RequestToBuffer(std::string& reply, std::size_t size,
                                               const std::string& base,
                                               const std::string& query) override {
                    return inner.RequestToBuffer(reply, size, base, query);
                }
                TransferResult DownloadToFile(const std::string& url,
                                              const std::filesystem::path& file,
                                              TransferProgress& progress) override {
                    return inner.DownloadToFile(url, file, progress);
                }
                Transport& inner;
            };
            return std::unique_ptr<Transport>(std::make_unique<Forward>(fakes.transport));
        },
        [] { return std::filesystem::path(); },
        kgl::test::kFakeServiceBase,
    };
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    run.status = RunCli(args, in, out, err, services);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace kgl::cli::test
