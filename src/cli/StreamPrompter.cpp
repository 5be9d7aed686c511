/*
 * Turns the core's message boxes into single lines on the error stream, with the caption in front,
 * and records that one was shown. A yes/no question is printed the same way and answered No
 * without reading any input.
 */
#include "cli/StreamPrompter.h"

#include "core/store/SafeText.h"

namespace kgl::cli {

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly before an LF is skipped, so CR LF gives a single space. A lone CR or LF
        // also becomes a space: "a\r\nb\rc" gives "a b c".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        line += (text[i] == '\n' || text[i] == '\r') ? ' ' : text[i];
    }
    return line;
}

void StreamPrompter::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon /*icon*/) {
    shown_ = true;
    err_ << (caption.empty() ? "" : caption + ": ") << SafeText(OneLine(text), kSafeForTerminal)
         << '\n';
}

bool StreamPrompter::AskYesNo(const std::string& text, const std::string& caption,
                              MessageIcon icon) {
    ShowMessage(text, caption, icon);
    return false;
}

}  // namespace kgl::cli
