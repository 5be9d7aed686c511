#include "RecordWriter.h"

namespace kgl::sandbox {
namespace {

void Line(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

void Line(std::string& out, const char* key, int64_t value) {
    Line(out, key, std::to_string(value));
}

}  // namespace

void AppendAdRecord(std::string& out, const PublishedAd& published,
                    const std::string& downloadStamp) {
    const Ad& ad = published.ad;
    Line(out, "id", ad.id);
    Line(out, "pl", std::string(1, ad.pl));
    Line(out, "date_from", ad.date_from);
    Line(out, "date_to", ad.date_to);
    Line(out, "country_from", ad.country_from);
    Line(out, "country_to", ad.country_to);
    Line(out, "city_from", ad.city_from);
    Line(out, "city_to", ad.city_to);
    Line(out, "type", ad.type);
    Line(out, "length", ad.length);
    Line(out, "capacity", ad.capacity);
    Line(out, "tons", ad.tons);
    Line(out, "body", ad.body);
    Line(out, "adr", ad.adr);
    Line(out, "ocp", ad.ocp);
    Line(out, "date_add", ad.date_add);
    Line(out, "date_download", downloadStamp);
    Line(out, "prize", ad.prize);
    Line(out, "num_of_z", ad.num_of_z);
    Line(out, "num_of_r", ad.num_of_r);
    Line(out, "login", published.login);
    Line(out, "comment", ad.comment);
    Line(out, "state_from", ad.state_from);
    Line(out, "state_to", ad.state_to);
    Line(out, "author_name", published.author_name);
    Line(out, "author_street", published.author_street);
    Line(out, "author_fax", published.author_fax);
    Line(out, "author_mobile", published.author_mobile);
    Line(out, "card_id", published.cardId);
    out += "koniec=1\n";
}

void AppendMessageRecord(std::string& out, const Message& message,
                         const std::string& downloadStamp) {
    Line(out, "id", message.id);
    Line(out, "title", message.title);
    Line(out, "text", message.text);
    Line(out, "from", message.from);
    Line(out, "to", message.to);
    Line(out, "write_date", message.write_date);
    Line(out, "download_date", downloadStamp);
    out += "koniec=1\n";
}

void AppendCompanyLines(std::string& out, const Company& company, int64_t cardId) {
    for (const char* key : kCompanyKeys) {
        Line(out, key, company.Get(key));
    }
    Line(out, "card", cardId);
}

}  // namespace kgl::sandbox
