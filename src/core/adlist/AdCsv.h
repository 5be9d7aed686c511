#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/store/AdStore.h"
#include "core/store/Adv.h"

namespace kgl {

// The export of a view for a spreadsheet, as LibreOffice and Excel in Polish open it without
// asking: UTF-8 with a byte-order mark, ";" between cells, CR LF after each row, every cell in
// quotes, dates "YYYY-MM-DD HH:MM", numbers without thousands separators, a row of Polish
// headings and then one row per ad, one column per field.

constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

// The heading row, byte-order mark first.
std::string AdCsvHeader();

// One ad's row. Texts are safe for documents (SafeText: no control characters but tabs and line
// breaks), and one that a spreadsheet would take for a formula (= + - @ first, or after blanks
// and control characters; a tab or a CR first) gets a leading apostrophe, so that opening the
// file runs nothing.
void AppendAdCsvRow(std::string& out, const ADV& ad);

// The whole file: the heading row and the ads at `rows` (store indices), in that order.
std::string AdsCsv(const AdStore& ads, std::span<const int> rows);

}  // namespace kgl
