#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

#include "cli/Cli.h"
#include "cli/CliArguments.h"

namespace kgl::cli {

// One run of a subcommand.
struct CommandContext {
    const CliArguments& args;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    CliServices& services;
    std::filesystem::path dataDir;
};

// Each returns the process's exit status.
[[nodiscard]] int RunList(CommandContext& context);
[[nodiscard]] int RunShow(CommandContext& context);
[[nodiscard]] int RunInbox(CommandContext& context);
[[nodiscard]] int RunFilters(CommandContext& context);
[[nodiscard]] int RunSync(CommandContext& context);

// Fails the command: the message on the error stream, status 1.
[[nodiscard]] int Fail(CommandContext& context, const std::string& message);

}  // namespace kgl::cli
