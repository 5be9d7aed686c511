#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/store/Adv.h"

namespace kgl {

// One line of an ad as people read it, in UTF-8: "Telefon" and "600 100 200". A value may hold
// line breaks ("\n"); the remarks do.
struct AdTextLine {
    std::string label;
    std::string value;
};

// The ad as a dispatcher passes it on: the kind and route first, then dates, features, price,
// contact, remarks and the ad's number, each value safe for documents (SafeText). Lines whose
// value is empty are left out, except the first.
std::vector<AdTextLine> AdTextLines(const ADV& ad);

// Plain text, "label: value" per line, the ads apart by an empty line.
std::string AdsPlainText(std::span<const ADV> ads);

// The same as HTML, one paragraph per ad with its first line in bold, for programs that take it.
std::string AdHtml(const ADV& ad);
std::string AdsHtml(std::span<const ADV> ads);

}  // namespace kgl
