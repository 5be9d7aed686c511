#include "core/messages/InboxTexts.h"

#include "core/store/AsciiCase.h"
#include "core/store/StampText.h"

namespace kgl {

std::string ShownWriteDate(std::string_view stamp) {
    return ReadableStamp(stamp, true).value_or(std::string(stamp));
}

std::string ReplyTopic(std::string_view title) {
    constexpr std::string_view kPrefix = "Re:";
    if (EqualIgnoringAsciiCase(title.substr(0, kPrefix.size()), kPrefix))
        return std::string(title);
    return "Re: " + std::string(title);
}

}  // namespace kgl
