#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/store/Adv.h"

namespace kgl {

// Encodings: the ad's texts are Windows-1250 bytes, and so is every cell text, built from them
// (the front end converts with the Windows-1250 codec). Headers are UI texts, in UTF-8.

struct AdColumn {
    std::string_view header;  // UTF-8
    int width;                // pixels
};

constexpr int kAdColumnCount = 8;

inline constexpr std::array<AdColumn, kAdColumnCount> kAdColumns = {{
    {"Ważne do", 100},
    {"Tony", 50},
    {"Przejazd od", 190},
    {"Przejazd do", 190},
    {"Nadwozie", 100},
    {"Typ", 50},
    {"Ł/P", 100},
    {"Moje", 60},
}};

// The text of column 0: date_to as "YYYY-MM-DD", or "Stale" for years after 2037.
std::string ValidityText(const ADV& ad);

// The text of a column, Windows-1250; empty for a column that does not exist. `login` is the
// signed-in user's, for the "Moje" column.
std::string CellText(const ADV& ad, int column, std::string_view login);

}  // namespace kgl
