#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kgl::cli {

// A subcommand's command line: options with a value ("--mode 3"), flags ("--pretty") and
// positional words, in the order given.
struct CliArguments {
    std::string command;
    std::multimap<std::string, std::string> options;
    std::vector<std::string> flags;
    std::vector<std::string> positional;

    bool HasFlag(const std::string& name) const;
    std::optional<std::string> Option(const std::string& name) const;
    // Every value given to a repeatable option, in order.
    std::vector<std::string> Options(const std::string& name) const;
};

// Splits `args` (without the program name). `valueOptions` name the options that take a value;
// any other word starting with "--" is a flag. Fails with a message on a missing value.
[[nodiscard]] bool ParseArguments(const std::vector<std::string>& args,
                                  const std::vector<std::string>& valueOptions,
                                  CliArguments& parsed, std::string& error);

// A whole decimal int32 ("-1", "25"); nothing else.
[[nodiscard]] std::optional<int> ParseInt(const std::string& text);

}  // namespace kgl::cli
