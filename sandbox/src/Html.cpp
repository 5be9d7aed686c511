/*
 * Turns stored Windows-1250 texts and digit stamps into escaped UTF-8 HTML, and wraps page bodies
 * in one shared document shell with inline styles. HtmlText cuts the text at each "|BR|" marker,
 * converts and escapes each piece, and joins the pieces with <br>. HtmlStamp reformats a stamp of
 * at least 12 digits and hands any other text to HtmlText. HtmlPage escapes only the title and
 * inserts bodyHtml as given, so callers escape their own body pieces first.
 */
#include "Html.h"

#include "Wire.h"
#include "core/store/Cp1250.h"

namespace kgl::sandbox {
namespace {

// Works byte by byte after conversion to UTF-8; multibyte sequences pass through unchanged because
// none of their bytes equals one of the five ASCII markup characters. Quotes are escaped too, so
// the text can sit inside either kind of attribute quotes.
std::string EscapeUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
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
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string HtmlText(std::string_view cp1250) {
    std::string out;
    constexpr std::string_view kBreak = "|BR|";
    while (true) {
        // When no marker remains, `at` is npos and substr(0, npos) takes the rest, so the last
        // piece is escaped before the loop returns; "a|BR|b" gives "a<br>b".
        const std::size_t at = cp1250.find(kBreak);
        out += EscapeUtf8(Cp1250ToUtf8(cp1250.substr(0, at)));
        if (at == std::string_view::npos) {
            return out;
        }
        out += "<br>";
        // Skips the piece and the 4-byte marker; an empty input yields one empty piece and an
        // empty result.
        cp1250.remove_prefix(at + kBreak.size());
    }
}

std::string HtmlStamp(std::string_view stamp) {
    // Only the first 12 digits are used, so "20240131235959" becomes "2024-01-31 23:59" and the
    // seconds are dropped.
    if (stamp.size() < 12 || !IsDigits(stamp)) {
        return HtmlText(stamp);
    }
    return std::string(stamp.substr(0, 4)) + "-" + std::string(stamp.substr(4, 2)) + "-" +
           std::string(stamp.substr(6, 2)) + " " + std::string(stamp.substr(8, 2)) + ":" +
           std::string(stamp.substr(10, 2));
}

// `title` is escaped here, but `bodyHtml` is inserted exactly as passed.
std::string HtmlPage(std::string_view title, std::string_view bodyHtml) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    page += EscapeUtf8(title);
    page +=
        "</title><style>"
        "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:0;background:#f3f5f8;"
        "color:#1d2733}"
        "header{background:#17457a;color:#fff;padding:10px 24px;font-size:18px}"
        "header b{color:#ffcf4a}"
        "main{max-width:760px;margin:24px auto;background:#fff;border:1px solid #d6dde6;"
        "border-radius:6px;padding:20px 28px}"
        "h1{font-size:22px;margin:0 0 16px}"
        "table{border-collapse:collapse;width:100%}"
        "th{text-align:left;font-weight:normal;color:#5b6b7d;width:38%;padding:5px 8px;"
        "vertical-align:top}"
        "td{padding:5px 8px}tr:nth-child(odd){background:#f7f9fb}"
        "h2{font-size:16px;margin:22px 0 8px;color:#17457a}"
        "a{color:#17457a}"
        "</style></head><body><header><b>Kargolek</b> &middot; giełda transportowa</header>"
        "<main>";
    // Unescaped: callers build the body from HtmlText and HtmlStamp pieces.
    page += bodyHtml;
    page += "</main></body></html>\n";
    return page;
}

}  // namespace kgl::sandbox
