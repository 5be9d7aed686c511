#pragma once

#include <string>

namespace kgl {

enum class MessageIcon { None, Information, Exclamation, Error, Question };

// Message boxes. Texts are the system's own Polish texts in UTF-8; an empty caption means the
// application's name.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption,
                          MessageIcon icon) = 0;
};

}  // namespace kgl
