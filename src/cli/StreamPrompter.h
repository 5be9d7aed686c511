#pragma once

#include <ostream>

#include "core/platform/Prompter.h"

namespace kgl::cli {

// Message boxes of the core become lines on the error stream, safe for the terminal (SafeText)
// like every text the tool prints; a question is never asked and counts as No, so nothing waits
// for input.
class StreamPrompter : public Prompter {
public:
    explicit StreamPrompter(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override;

    bool ShownAny() const { return shown_; }

private:
    std::ostream& err_;
    bool shown_ = false;
};

// A message box's text on one line: CR LF and LF become spaces.
std::string OneLine(const std::string& text);

}  // namespace kgl::cli
