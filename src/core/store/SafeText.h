#pragma once

#include <string>
#include <string_view>

namespace kgl {

// Text from outside (the service, the stored files) on its way to another program: a terminal
// runs the escape sequences an author's name may hold, a spreadsheet or a mail program takes
// stray control characters for something else. Control characters are C0, DEL and C1; the five
// bytes Windows-1250 leaves undefined come out of Cp1250ToUtf8 as C1 characters, so they are
// among them.
struct SafeTextRule {
    std::string_view kept;         // the control characters the receiver lays text out with
    std::string_view replacement;  // what stands for each other one; empty drops it
};

// The clipboard, the printed page and the spreadsheet: tabs and line breaks stay, the rest goes.
inline constexpr SafeTextRule kSafeForDocuments{"\t\n\r", ""};

// A field printed to a terminal: every control character shows as U+FFFD, so that none moves
// the cursor, colours the screen or breaks the line and the columns the field is printed in.
inline constexpr SafeTextRule kSafeForTerminal{"", "\xEF\xBF\xBD"};

// The same for a field whose own line breaks are shown as such.
inline constexpr SafeTextRule kSafeLinesForTerminal{"\n", "\xEF\xBF\xBD"};

// The UTF-8 text with its control characters kept, replaced or dropped as the rule says;
// everything else, malformed UTF-8 included, as it is.
[[nodiscard]] std::string SafeText(std::string_view utf8, SafeTextRule rule);

}  // namespace kgl
