#include "RecordWriter.h"

#include "store/KeyValue.h"

namespace kgl::sandbox {
namespace {

// The rows' ids are 64-bit; the store's line writer takes the client's 32-bit numbers.
void AppendId(std::string& out, const char* key, int64_t value) {
    AppendKeyValue(out, key, std::to_string(value));
}

}  // namespace

void AppendAdRecord(std::string& out, const PublishedAd& published,
                    const std::string& downloadStamp) {
    const Ad& ad = published.ad;
    AppendId(out, "id", ad.id);
    AppendKeyValue(out, "pl", std::string_view(&ad.pl, 1));
    AppendKeyValue(out, "date_from", ad.date_from);
    AppendKeyValue(out, "date_to", ad.date_to);
    AppendKeyValue(out, "country_from", ad.country_from);
    AppendKeyValue(out, "country_to", ad.country_to);
    AppendKeyValue(out, "city_from", ad.city_from);
    AppendKeyValue(out, "city_to", ad.city_to);
    AppendKeyValue(out, "type", ad.type);
    AppendKeyValue(out, "length", ad.length);
    AppendKeyValue(out, "capacity", ad.capacity);
    AppendKeyValue(out, "tons", ad.tons);
    AppendKeyValue(out, "body", ad.body);
    AppendKeyValue(out, "adr", ad.adr);
    AppendKeyValue(out, "ocp", ad.ocp);
    AppendKeyValue(out, "date_add", ad.date_add);
    AppendKeyValue(out, "date_download", downloadStamp);
    AppendKeyValue(out, "prize", ad.prize);
    AppendKeyValue(out, "num_of_z", ad.num_of_z);
    AppendKeyValue(out, "num_of_r", ad.num_of_r);
    AppendKeyValue(out, "login", published.login);
    AppendKeyValue(out, "comment", ad.comment);
    AppendKeyValue(out, "state_from", ad.state_from);
    AppendKeyValue(out, "state_to", ad.state_to);
    AppendKeyValue(out, "author_name", published.author_name);
    AppendKeyValue(out, "author_street", published.author_street);
    AppendKeyValue(out, "author_fax", published.author_fax);
    AppendKeyValue(out, "author_mobile", published.author_mobile);
    AppendId(out, "card_id", published.cardId);
    out += "koniec=1\n";
}

void AppendMessageRecord(std::string& out, const Message& message,
                         const std::string& downloadStamp) {
    AppendId(out, "id", message.id);
    AppendKeyValue(out, "title", message.title);
    AppendKeyValue(out, "text", message.text);
    AppendKeyValue(out, "from", message.from);
    AppendKeyValue(out, "to", message.to);
    AppendKeyValue(out, "write_date", message.write_date);
    AppendKeyValue(out, "download_date", downloadStamp);
    out += "koniec=1\n";
}

void AppendCompanyLines(std::string& out, const Company& company, int64_t cardId) {
    for (const char* key : kCompanyKeys) {
        AppendKeyValue(out, key, company.Get(key));
    }
    AppendId(out, "card", cardId);
}

}  // namespace kgl::sandbox
