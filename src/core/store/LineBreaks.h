#pragma once

#include <string>
#include <string_view>

namespace kgl {

// Texts from the service carry their line breaks as the four characters "|BR|"; shown in a
// multi-line field they become CR LF.
std::string ServiceBreaksToCrLf(std::string_view text);

// The same for a text that leaves the program (the clipboard, a printed page, a spreadsheet
// cell), where a line break is a bare line feed.
std::string ServiceBreaksToLineFeeds(std::string_view text);

// Multi-line fields of the toolkit hold bare line feeds, while texts the user types go out with
// CR LF: every line feed not already preceded by CR gets one.
std::string LineFeedsToCrLf(std::string_view text);

// The other way, for showing a CR LF text in such a field: every CR LF becomes a line feed.
std::string CrLfToLineFeeds(std::string_view text);

}  // namespace kgl
