/*
 * Converts line breaks between the service's "|BR|" marker, bare line feeds and CR LF. Three
 * conversions share one search-and-replace helper, and the fourth adds a CR before each lone line
 * feed.
 */
#include "core/store/LineBreaks.h"

namespace kgl {

namespace {

// Matches are found left to right and never overlap, because the search resumes after the matched
// text: "|BR|BR|" gives one break followed by "BR|".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos;
         hit = text.find(from, pos)) {
        result.append(text.substr(pos, hit - pos));
        result.append(to);
        pos = hit + from.size();
    }
    result.append(text.substr(pos));
    return result;
}

}  // namespace

std::string ServiceBreaksToCrLf(std::string_view text) {
    return ReplaceAll(text, "|BR|", "\r\n");
}

std::string ServiceBreaksToLineFeeds(std::string_view text) {
    return ReplaceAll(text, "|BR|", "\n");
}

std::string LineFeedsToCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed at index 0 has nothing before it, so it always gets a CR. An existing CR LF
        // is left alone, so running the conversion twice changes nothing.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result.push_back('\r');
        result.push_back(text[i]);
    }
    return result;
}

std::string CrLfToLineFeeds(std::string_view text) {
    return ReplaceAll(text, "\r\n", "\n");
}

}  // namespace kgl
