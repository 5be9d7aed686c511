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
    // A message that may stop being true while it is shown: `CloseStaleMessage` closes it, as if
    // the user had. A prompter that cannot close a box shows it as any other.
    virtual void ShowStaleableMessage(const std::string& text, const std::string& caption,
                                      MessageIcon icon) {
        ShowMessage(text, caption, icon);
    }
    virtual void CloseStaleMessage() {}
};

}  // namespace kgl
