/*
 * Turns a stored ad into labelled, readable lines and renders them as plain text or HTML.
 * AdTextLines converts each Windows-1250 field to UTF-8 and builds the route and the features from
 * their parts. It passes every value through SafeText and drops empty lines after the first.
 * AdsPlainText and AdHtml only format those lines, so both outputs carry the same content.
 */
#include "core/adlist/AdText.h"

#include <algorithm>

#include "core/adlist/Columns.h"
#include "core/store/Cp1250.h"
#include "core/store/KeyValue.h"
#include "core/store/LineBreaks.h"
#include "core/store/SafeText.h"
#include "core/store/StampText.h"

namespace kgl {

namespace {

// Remarks come with "|BR|" for a line break; a stray CR or CR LF is a break as well.
std::string RemarksText(std::string_view stored) {
    // CR LF pairs are turned into line feeds first, so the CR replacement that follows does not
    // make two breaks out of each pair.
    std::string text = CrLfToLineFeeds(stored);
    std::replace(text.begin(), text.end(), '\r', '\n');
    return Cp1250ToUtf8(ServiceBreaksToLineFeeds(text));
}

void AppendPart(std::string& text, std::string_view separator, const std::string& part) {
    // An empty part adds nothing, not even its separator, so missing fields leave no ", , " gaps.
    if (part.empty())
        return;
    if (!text.empty())
        text += separator;
    text += part;
}

// "Polska, mazowieckie, Warszawa": the parts that are given.
std::string Place(std::string_view country, std::string_view state, std::string_view city) {
    std::string text;
    for (std::string_view part : {country, state, city})
        AppendPart(text, ", ", Cp1250ToUtf8(part));
    return text;
}

std::string Route(const ADV& ad) {
    const std::string from =
        Place(FieldText(ad.country_from), FieldText(ad.state_from), FieldText(ad.city_from));
    const std::string to =
        Place(FieldText(ad.country_to), FieldText(ad.state_to), FieldText(ad.city_to));
    if (from.empty() && to.empty())
        return {};
    // Only a destination gives "→ Niemcy". Only an origin gives "Polska, Warszawa →". Both give
    // "Polska, Warszawa → Niemcy".
    return (from.empty() ? "→" : from + " →") + (to.empty() ? "" : " " + to);
}

std::string KindText(char pl) {
    if (pl == 'L')
        return "Ładunek";
    if (pl == 'P')
        return "Pojazd";
    // Any other kind byte gets the generic word, so the first line always has a label.
    return "Ogłoszenie";
}

// Numbers of 0 were not filled in.
std::string Features(const ADV& ad) {
    std::string text;
    auto named = [](std::string_view name, std::string_view value) {
        return value.empty() ? std::string() : std::string(name) + " " + Cp1250ToUtf8(value);
    };
    auto number = [](std::string_view name, int32_t value) {
        return value == 0 ? std::string() : std::string(name) + " " + std::to_string(value);
    };
    for (const std::string& part :
         {named("typ", FieldText(ad.type)), named("nadwozie", FieldText(ad.body)),
          named("ADR", FieldText(ad.adr)), number("tony", ad.tons), number("długość", ad.length),
          number("objętość", ad.capacity)})
        AppendPart(text, ", ", part);
    return text;
}

void AppendHtmlEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // The newline becomes <br>, so the remarks keep their line breaks in HTML. Every other
        // character is copied unchanged.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br>";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::vector<AdTextLine> AdTextLines(const ADV& ad) {
    std::vector<AdTextLine> lines = {
        {KindText(ad.pl), Route(ad)},
        {"Ważne od", StampDateText(FieldText(ad.date_from))},
        // The end as the list shows it: "Stale" for an ad without a real end.
        {"Ważne do", Cp1250ToUtf8(ValidityText(ad))},
        {"Cechy", Features(ad)},
        {"Proponowana zapłata", Cp1250ToUtf8(FieldText(ad.prize))},
        {"Kontakt", Cp1250ToUtf8(FieldText(ad.author_name))},
        {"Telefon", Cp1250ToUtf8(FieldText(ad.author_mobile))},
        {"FAX", Cp1250ToUtf8(FieldText(ad.author_fax))},
        {"Adres", Cp1250ToUtf8(FieldText(ad.author_street))},
        {"Uwagi", RemarksText(FieldText(ad.comment))},
        {"Numer ogłoszenia", std::to_string(ad.id)},
    };
    // What the lines are handed to (the clipboard, a mail program, the printed page) gets no
    // control character from the ad but its tabs and line breaks.
    for (AdTextLine& line : lines)
        line.value = SafeText(line.value, kSafeForDocuments);
    // The first line, kind and route, stays even when the route is empty, so every ad keeps a
    // heading. It is recognised by its address, not by its value.
    std::erase_if(lines, [&](const AdTextLine& line) {
        return line.value.empty() && &line != &lines.front();
    });
    return lines;
}

std::string AdsPlainText(std::span<const ADV> ads) {
    std::string text;
    for (const ADV& ad : ads) {
        // Every line already ends with a newline, so the one added before each later ad leaves an
        // empty line between ads.
        if (!text.empty())
            text += '\n';
        for (const AdTextLine& line : AdTextLines(ad)) {
            text += line.label;
            // A line with an empty value is printed as its label alone, and after the filter only
            // the first line can have one.
            if (!line.value.empty())
                text += ": " + line.value;
            text += '\n';
        }
    }
    return text;
}

std::string AdHtml(const ADV& ad) {
    std::string html = "<p>";
    bool first = true;
    for (const AdTextLine& line : AdTextLines(ad)) {
        if (!first)
            html += "<br>\n";
        // Only the first line, kind and route, is set in bold.
        html += first ? "<b>" : "";
        AppendHtmlEscaped(html, line.label);
        if (!line.value.empty()) {
            html += ": ";
            AppendHtmlEscaped(html, line.value);
        }
        html += first ? "</b>" : "";
        first = false;
    }
    html += "</p>\n";
    return html;
}

std::string AdsHtml(std::span<const ADV> ads) {
    // The charset declaration matches the UTF-8 text of the lines.
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>\n";
    for (const ADV& ad : ads)
        html += AdHtml(ad);
    html += "</body></html>\n";
    return html;
}

}  // namespace kgl
