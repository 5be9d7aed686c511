#pragma once

#include <string>
#include <string_view>

#include "core/store/Cp1250.h"
#include "core/store/SafeText.h"

namespace kgl::cli {

// A stored text (Windows-1250) as the terminal gets it: UTF-8 with its control characters shown
// as U+FFFD, so that it neither runs escape sequences nor breaks the line or its columns.
[[nodiscard]] inline std::string TerminalText(std::string_view stored) {
    return SafeText(Cp1250ToUtf8(stored), kSafeForTerminal);
}

}  // namespace kgl::cli
