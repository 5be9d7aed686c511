#pragma once

#include <string_view>

namespace kgl {

// The three forms of the message dialog, decided once from what the caller filled in.
enum class MessageForm {
    New,        // nothing fixed: recipient, topic and body editable
    Addressed,  // the recipient is fixed; topic and body editable
    View,       // a received message: everything read-only, no sending
};

MessageForm ChooseMessageForm(std::string_view recipient, std::string_view topic,
                              std::string_view text);

}  // namespace kgl
