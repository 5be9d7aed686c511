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
int RunList(CommandContext& context);
int RunShow(CommandContext& context);
int RunInbox(CommandContext& context);
int RunFilters(CommandContext& context);
int RunSync(CommandContext& context);

// Fails the command: the message on the error stream, status 1.
int Fail(CommandContext& context, const std::string& message);

}  // namespace kgl::cli
