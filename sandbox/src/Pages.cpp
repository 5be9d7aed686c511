/*
 * Builds the pages opened in the browser: an ad, a company business card, the banner strip and a
 * not-found page. The ad and card builders read under the exchange lock and return nullopt when
 * the record is missing, so the caller can answer with NotFoundPage instead. Each stored text
 * passes through HtmlText or HtmlStamp before it enters the markup, and the body is then wrapped
 * by HtmlPage. BannerPage writes its own small document, because it must fit a fixed-height strip.
 */
#include "Pages.h"

#include "Accounts.h"
#include "Ads.h"
#include "Companies.h"
#include "Exchange.h"
#include "Html.h"
#include "core/store/Cp1250.h"

namespace kgl::sandbox {
namespace {

// `label` is appended raw, so only literal labels belong there; `valueHtml` must already be
// escaped.
void Row(std::string& out, const char* label, const std::string& valueHtml) {
    out += "<tr><th>";
    out += label;
    out += "</th><td>";
    out += valueHtml;
    out += "</td></tr>";
}

// Joins the non-empty parts as "city, state, country", adding a comma only after text already
// written; city "Kraków", state empty and country "PL" give "Kraków, PL".
std::string Place(const std::string& country, const std::string& state, const std::string& city) {
    std::string out = HtmlText(city);
    for (const std::string* part : {&state, &country}) {
        if (!part->empty()) {
            out += out.empty() ? "" : ", ";
            out += HtmlText(*part);
        }
    }
    return out;
}

// The link is built only from the numeric id, so it needs no escaping.
std::string CardLink(int64_t cardId) {
    return "<a href=\"/wizytowki/" + std::to_string(cardId) + ".php\">Zobacz wizytówkę</a>";
}

}  // namespace

std::optional<std::string> AdPage(Exchange& exchange, char pl, int64_t id) {
    const auto lock = exchange.Lock();
    const auto published = FindPublishedAd(exchange.db(), id);
    // An ad of the other kind counts as missing, so asking for a load by a vehicle ad's id gives
    // nullopt.
    if (!published || published->ad.pl != pl) {
        return std::nullopt;
    }
    const Ad& ad = published->ad;
    const std::string title =
        std::string(pl == 'L' ? "Ładunek" : "Pojazd") + " nr " + std::to_string(ad.id);
    std::string body = "<h1>" + title + "</h1><table>";
    Row(body, "Ważne od", HtmlStamp(ad.date_from));
    Row(body, "Ważne do", HtmlStamp(ad.date_to));
    Row(body, "Skąd", Place(ad.country_from, ad.state_from, ad.city_from));
    Row(body, "Dokąd", Place(ad.country_to, ad.state_to, ad.city_to));
    Row(body, "Typ", HtmlText(ad.type));
    Row(body, "Nadwozie", HtmlText(ad.body));
    Row(body, "ADR", HtmlText(ad.adr));
    // Numbers are written as they are; they hold no markup characters.
    Row(body, "Tony", std::to_string(ad.tons));
    Row(body, "Długość", std::to_string(ad.length));
    Row(body, "Objętość", std::to_string(ad.capacity));
    // A proposed payment is shown only for loads.
    if (pl == 'L') {
        Row(body, "Proponowana zapłata", HtmlText(ad.prize));
    }
    Row(body, "Uwagi", HtmlText(ad.comment));
    Row(body, "Dodano", HtmlStamp(ad.date_add));
    body += "</table><h2>Kontakt</h2><table>";
    Row(body, "Nazwa", HtmlText(published->author_name));
    Row(body, "Adres", HtmlText(published->author_street));
    Row(body, "Telefon", HtmlText(published->author_mobile));
    Row(body, "Fax", HtmlText(published->author_fax));
    body += "</table><p>" + CardLink(published->cardId) + "</p>";
    return HtmlPage(title, body);
}

std::optional<std::string> CardPage(Exchange& exchange, int64_t cardId) {
    const auto lock = exchange.Lock();
    const auto account = FindAccountByCard(exchange.db(), cardId);
    // The card number leads to the account and then to its profile; a missing account or a missing
    // profile both give nullopt.
    const auto company = account ? FindCompany(exchange.db(), account->id) : std::nullopt;
    if (!company) {
        return std::nullopt;
    }
    const auto field = [&](const char* key) { return HtmlText(company->Get(key)); };
    std::string body = "<h1>" + field("fullname") + "</h1><table>";
    Row(body, "Skrócona nazwa", field("shortname"));
    Row(body, "Osoba kontaktowa", field("contact"));
    Row(body, "Adres",
        field("street") + "<br>" + field("zipcode") + " " + field("city") + "<br>" +
            field("state") + (company->Get("state").empty() ? "" : ", ") + field("country"));
    Row(body, "Telefon", field("phone"));
    Row(body, "Telefon komórkowy", field("mobile"));
    Row(body, "Fax", field("fax"));
    Row(body, "E-mail", field("email"));
    // Shown as text only: a stored address could be any scheme.
    Row(body, "WWW", field("www"));
    Row(body, "NIP", field("nip"));
    body += "</table>";
    // The title is only converted to UTF-8, because HtmlPage escapes it; escaping it here as well
    // would escape it twice.
    return HtmlPage("Wizytówka: " + Cp1250ToUtf8(company->Get("fullname")), body);
}

std::string BannerPage(Exchange& exchange) {
    // The count is taken under the lock, and the lock is released before the fixed HTML is put
    // together.
    int64_t ads = 0;
    {
        const auto lock = exchange.Lock();
        ads = CountAdsChangedAfter(exchange.db(), "", exchange.TodayMidnight());
    }
    return "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
           "<title>Kargolek</title><style>"
           "html,body{margin:0;height:65px;overflow:hidden}"
           "body{display:flex;align-items:center;gap:18px;padding:0 20px;box-sizing:border-box;"
           "font-family:'DejaVu Sans',Arial,sans-serif;color:#fff;"
           "background:linear-gradient(90deg,#0f3461,#17457a 55%,#2a6bb3)}"
           ".logo{font-size:24px;font-weight:bold;letter-spacing:1px}"
           ".logo span{color:#ffcf4a}"
           ".tag{font-size:13px;opacity:.85;border-left:1px solid rgba(255,255,255,.35);"
           "padding-left:18px}"
           ".count{margin-left:auto;font-size:13px;background:rgba(255,255,255,.12);"
           "border-radius:12px;padding:4px 12px}"
           "</style></head><body><div class=\"logo\">Kargo<span>lek</span></div>"
           "<div class=\"tag\">Giełda ładunków i pojazdów</div>"
           "<div class=\"count\">Aktualne ogłoszenia: " +
           std::to_string(ads) + "</div></body></html>\n";
}

// `what` is escaped by HtmlPage in the title but goes raw into the heading, so it should be a
// literal without markup characters.
std::string NotFoundPage(const char* what) {
    return HtmlPage(what, std::string("<h1>") + what + "</h1><p>Sprawdź numer w adresie.</p>");
}

}  // namespace kgl::sandbox
