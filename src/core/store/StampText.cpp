/*
 * Turns stored digit stamps into readable dates, or converts a text that is not a stamp from
 * Windows-1250 as it is.
 */
#include "core/store/StampText.h"

#include <algorithm>

#include "core/store/Cp1250.h"

namespace kgl {

namespace {

bool BeginsWithDigits(std::string_view text, std::size_t count) {
    // The size check comes first, so begin() + count never passes the end of the text.
    return text.size() >= count && std::all_of(text.begin(), text.begin() + long(count),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> ReadableStamp(std::string_view stamp, bool withTime) {
    if (!BeginsWithDigits(stamp, 8))
        return std::nullopt;
    std::string text;
    text.reserve(16);
    text.append(stamp.substr(0, 4)).append(1, '-');
    text.append(stamp.substr(4, 2)).append(1, '-');
    text.append(stamp.substr(6, 2));
    // No range is checked: "12345678901234" gives "1234-56-78 90:12". With only ten digits, the
    // time is left off.
    if (withTime && BeginsWithDigits(stamp, 12))
        text.append(1, ' ').append(stamp.substr(8, 2)).append(1, ':').append(stamp.substr(10, 2));
    return text;
}

std::string StampDateText(std::string_view stamp) {
    // The fallback is converted even when the stamp is readable, because value_or's argument is
    // always evaluated.
    return ReadableStamp(stamp, false).value_or(Cp1250ToUtf8(stamp));
}

std::string StampDateTimeText(std::string_view stamp) {
    return ReadableStamp(stamp, true).value_or(Cp1250ToUtf8(stamp));
}

}  // namespace kgl
