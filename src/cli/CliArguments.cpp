/*
 * Splits a subcommand's words into command, options, flags and positional words, and reads option
 * values back; ParseInt reads a whole decimal int. ParseArguments must be told which options take
 * a value, because nothing else tells a flag from an option.
 */
#include "cli/CliArguments.h"

#include <algorithm>
#include <charconv>

namespace kgl::cli {

bool CliArguments::HasFlag(const std::string& name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<std::string> CliArguments::Option(const std::string& name) const {
    const auto values = Options(name);
    if (values.empty())
        return std::nullopt;
    return values.back();
}

std::vector<std::string> CliArguments::Options(const std::string& name) const {
    std::vector<std::string> values;
    // A multimap keeps values of one key in insertion order, so "--sort 2 --sort 5" gives
    // {"2","5"} and Option returns "5".
    const auto [first, last] = options.equal_range(name);
    for (auto it = first; it != last; ++it)
        values.push_back(it->second);
    return values;
}

bool ParseArguments(const std::vector<std::string>& args,
                    const std::vector<std::string>& valueOptions, CliArguments& parsed,
                    std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A bare "--" counts as a positional word, not as a flag.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            if (parsed.command.empty())
                parsed.command = word;
            else
                parsed.positional.push_back(word);
            continue;
        }
        const bool takesValue =
            std::find(valueOptions.begin(), valueOptions.end(), word) != valueOptions.end();
        if (!takesValue) {
            parsed.flags.push_back(word);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "Brak wartości opcji " + word + ".";
            return false;
        }
        // The next word is taken as the value even if it starts with "--": "--find --csv" sets
        // --find to "--csv".
        parsed.options.emplace(word, args[++i]);
    }
    return true;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts no leading space or '+', reports overflow, and must consume the whole
    // text: "25" gives 25, while "25x", " 5" and "99999999999" give nothing.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace kgl::cli
