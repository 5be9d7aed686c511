#pragma once

#include "core/platform/Prompter.h"

namespace kgl {

inline constexpr const char* kDiscardChangesQuestion = "Porzucić wprowadzone zmiany?";

// Whether a form the user changed may close without them: the question, Yes to discard.
[[nodiscard]] inline bool ConfirmDiscardChanges(Prompter& prompter) {
    return prompter.AskYesNo(kDiscardChangesQuestion, "", MessageIcon::Question);
}

}  // namespace kgl
