#include "core/messages/InboxTexts.h"

#include "core/store/AsciiCase.h"

namespace kgl {

namespace {

bool DigitsUpTo(std::string_view text, std::size_t count) {
    if (text.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

}  // namespace

std::string ShownWriteDate(std::string_view stamp) {
    if (!DigitsUpTo(stamp, 8))
        return std::string(stamp);
    std::string shown;
    shown.append(stamp.substr(0, 4)).append("-");
    shown.append(stamp.substr(4, 2)).append("-");
    shown.append(stamp.substr(6, 2));
    if (DigitsUpTo(stamp, 12))
        shown.append(" ").append(stamp.substr(8, 2)).append(":").append(stamp.substr(10, 2));
    return shown;
}

std::string ReplyTopic(std::string_view title) {
    constexpr std::string_view kPrefix = "Re:";
    if (EqualIgnoringAsciiCase(title.substr(0, kPrefix.size()), kPrefix))
        return std::string(title);
    return "Re: " + std::string(title);
}

}  // namespace kgl
