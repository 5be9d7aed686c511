/*
 * Builds the texts the message screens show and send: a readable write date, a reply's topic and
 * quoted body, and a topic for a message about an ad.
 */
#include "core/messages/InboxTexts.h"

#include "core/store/AsciiCase.h"
#include "core/store/BlankText.h"
#include "core/store/StampText.h"

namespace kgl {

std::string ShownWriteDate(std::string_view stamp) {
    return ReadableStamp(stamp, true).value_or(std::string(stamp));
}

std::string ReplyTopic(std::string_view title) {
    constexpr std::string_view kPrefix = "Re:";
    // substr on a title shorter than three bytes yields the whole title, so "Re" alone still gets
    // the prefix.
    if (EqualIgnoringAsciiCase(title.substr(0, kPrefix.size()), kPrefix))
        return std::string(title);
    return "Re: " + std::string(title);
}

std::string QuotedReply(std::string_view original) {
    std::string body = "\r\n\r\n";
    // Example: "a\r\nb" gives "\r\n\r\n> a\r\n> b". An empty original still gets a single "> ".
    for (;;) {
        const std::size_t end = original.find("\r\n");
        body += "> ";
        body += original.substr(0, end);
        if (end == std::string_view::npos)
            return body;
        body += "\r\n";
        original.remove_prefix(end + 2);
    }
}

MessageFields ReplyFields(std::string_view title, std::string_view body, std::string_view sender) {
    return {ReplyTopic(title), QuotedReply(body), std::string(sender)};
}

std::string AdMessageTopic(char pl, std::string_view cityFrom, std::string_view cityTo,
                           int32_t id) {
    // Windows-1250: "Ładunek", and the en dash between the cities.
    std::string topic = pl == 'L' ? "\xa3"
                                    "adunek"
                                  : "Pojazd";
    const std::string_view from = TrimBlanks(cityFrom);
    const std::string_view to = TrimBlanks(cityTo);
    if (!from.empty())
        topic.append(" ").append(from);
    if (!to.empty())
        topic.append(from.empty() ? " " : " \x96 ").append(to);
    return topic + ", nr " + std::to_string(id);
}

}  // namespace kgl
