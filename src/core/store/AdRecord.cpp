#include "store/AdRecord.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

#include "store/KeyValue.h"
#include "store/RecordReader.h"

namespace kgl {

namespace {

// The reader's names, in the order the record rule tries them.
enum Key {
    kId,
    kCardId,
    kPl,
    kRead,
    kDateFrom,
    kDateTo,
    kCountryFrom,
    kCountryTo,
    kCityFrom,
    kCityTo,
    kType,
    kLength,
    kCapacity,
    kTons,
    kBody,
    kAdr,
    kOcp,
    kDateAdd,
    kDateDownload,
    kPrize,
    kNumOfZ,
    kNumOfR,
    kLogin,
    kComment,
    kStateFrom,
    kStateTo,
    kAuthorName,
    kAuthorStreet,
    kAuthorFax,
    kAuthorMobile,
    kKoniec,
};

const char* const kNames[] = {"id",
                              "card_id",
                              "pl",
                              "read",
                              "date_from",
                              "date_to",
                              "country_from",
                              "country_to",
                              "city_from",
                              "city_to",
                              "type",
                              "length",
                              "capacity",
                              "tons",
                              "body",
                              "adr",
                              "ocp",
                              "date_add",
                              "date_download",
                              "prize",
                              "num_of_z",
                              "num_of_r",
                              "login",
                              "comment",
                              "state_from",
                              "state_to",
                              "author_name",
                              "author_street",
                              "author_fax",
                              "author_mobile",
                              "koniec"};
static_assert(std::size(kNames) == kKoniec + 1);

void Store(ADV& ad, int key, const char* value) {
    switch (key) {
        case kId:
            ad.id = ToInt(value);
            break;
        case kCardId:
            ad.card_id = ToInt(value);
            break;
        case kPl:
            ad.pl = value[0];
            break;
        case kRead:
            ad.read = ToInt(value);
            break;
        case kDateFrom:
            CopyField(ad.date_from, value);
            break;
        case kDateTo:
            CopyField(ad.date_to, value);
            break;
        case kCountryFrom:
            CopyField(ad.country_from, value);
            break;
        case kCountryTo:
            CopyField(ad.country_to, value);
            break;
        case kCityFrom:
            CopyField(ad.city_from, value);
            break;
        case kCityTo:
            CopyField(ad.city_to, value);
            break;
        case kType:
            CopyField(ad.type, value);
            break;
        case kLength:
            ad.length = ToInt(value);
            break;
        case kCapacity:
            ad.capacity = ToInt(value);
            break;
        case kTons:
            ad.tons = ToInt(value);
            break;
        case kBody:
            CopyField(ad.body, value);
            break;
        case kAdr:
            CopyField(ad.adr, value);
            break;
        case kOcp:
            CopyField(ad.ocp, value);
            break;
        case kDateAdd:
            CopyField(ad.date_add, value);
            break;
        case kDateDownload:
            CopyField(ad.date_download, value);
            break;
        case kPrize:
            CopyField(ad.prize, value);
            break;
        case kNumOfZ:
            ad.num_of_z = ToInt(value);
            break;
        case kNumOfR:
            ad.num_of_r = ToInt(value);
            break;
        case kLogin:
            CopyField(ad.login, value);
            break;
        case kComment:
            CopyField(ad.comment, value);
            break;
        case kStateFrom:
            CopyField(ad.state_from, value);
            break;
        case kStateTo:
            CopyField(ad.state_to, value);
            break;
        case kAuthorName:
            CopyField(ad.author_name, value);
            break;
        case kAuthorStreet:
            CopyField(ad.author_street, value);
            break;
        case kAuthorFax:
            CopyField(ad.author_fax, value);
            break;
        case kAuthorMobile:
            CopyField(ad.author_mobile, value);
            break;
        default:
            break;
    }
}

// The names of this list differ in length, first or last letter: hashing those three is enough,
// and far cheaper than hashing every byte of each of a full store's 1.5 million keys.
struct NameHash {
    std::size_t operator()(std::string_view name) const {
        if (name.empty())
            return 0;
        const auto front = static_cast<unsigned char>(name.front());
        const auto back = static_cast<unsigned char>(name.back());
        return name.size() << 16 | std::size_t{front} << 8 | back;
    }
};

// The record rule for this list. The keys the writers produce are whole names; each is looked up
// at once and given the field the rule picks for it, so only other keys pay for the scan.
int MatchAdKey(const char* key) {
    static const auto exact = [] {
        std::unordered_map<std::string_view, int, NameHash> names;
        for (const char* name : kNames)
            names.emplace(name, MatchRecordKey(name, kNames));
        return names;
    }();
    if (const auto it = exact.find(key); it != exact.end())
        return it->second;
    return MatchRecordKey(key, kNames);
}

}  // namespace

RecordEnd ReadAd(LineReader& in, ADV& ad) {
    return ReadRecord(in, MatchAdKey, kKoniec,
                      [&](int field, const char* value) { Store(ad, field, value); });
}

void WriteAd(const ADV& ad, std::string& out) {
    AppendKeyValue(out, "id", ad.id);
    // A missing kind is written as an empty value, which reads back as the same NUL.
    AppendKeyValue(out, "pl", std::string_view(&ad.pl, ad.pl != '\0' ? 1 : 0));
    AppendKeyValue(out, "date_from", FieldText(ad.date_from));
    AppendKeyValue(out, "date_to", FieldText(ad.date_to));
    AppendKeyValue(out, "country_from", FieldText(ad.country_from));
    AppendKeyValue(out, "country_to", FieldText(ad.country_to));
    AppendKeyValue(out, "city_from", FieldText(ad.city_from));
    AppendKeyValue(out, "city_to", FieldText(ad.city_to));
    AppendKeyValue(out, "type", FieldText(ad.type));
    AppendKeyValue(out, "length", ad.length);
    AppendKeyValue(out, "capacity", ad.capacity);
    AppendKeyValue(out, "tons", ad.tons);
    AppendKeyValue(out, "body", FieldText(ad.body));
    AppendKeyValue(out, "adr", FieldText(ad.adr));
    AppendKeyValue(out, "ocp", FieldText(ad.ocp));
    AppendKeyValue(out, "date_add", FieldText(ad.date_add));
    AppendKeyValue(out, "date_download", FieldText(ad.date_download));
    AppendKeyValue(out, "prize", FieldText(ad.prize));
    AppendKeyValue(out, "num_of_z", ad.num_of_z);
    AppendKeyValue(out, "num_of_r", ad.num_of_r);
    AppendKeyValue(out, "login", FieldText(ad.login));
    AppendKeyValue(out, "comment", FieldText(ad.comment));
    AppendKeyValue(out, "state_from", FieldText(ad.state_from));
    AppendKeyValue(out, "state_to", FieldText(ad.state_to));
    AppendKeyValue(out, "author_name", FieldText(ad.author_name));
    AppendKeyValue(out, "author_street", FieldText(ad.author_street));
    AppendKeyValue(out, "author_fax", FieldText(ad.author_fax));
    AppendKeyValue(out, "author_mobile", FieldText(ad.author_mobile));
    AppendKeyValue(out, "card_id", ad.card_id);
    AppendKeyValue(out, "read", ad.read);
    out += "koniec=1\n";
}

}  // namespace kgl
