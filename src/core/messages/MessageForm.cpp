/*
 * Picks View only when both topic and text are given; otherwise a given recipient alone makes the
 * form Addressed.
 */
#include "core/messages/MessageForm.h"

namespace kgl {

MessageForm ChooseMessageForm(std::string_view recipient, std::string_view topic,
                              std::string_view text) {
    if (!text.empty() && !topic.empty())
        return MessageForm::View;
    return recipient.empty() ? MessageForm::New : MessageForm::Addressed;
}

}  // namespace kgl
