#include "store/AdRecord.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "store/KeyValue.h"
#include "store/LineReader.h"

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

// The record rule for this list. The keys the writers produce are whole names; each is looked up
// at once and given the field the rule picks for it, so only other keys pay for the scan.
int MatchAdKey(const char* key) {
    static const auto exact = [] {
        std::unordered_map<std::string_view, int> names;
        for (const char* name : kNames)
            names.emplace(name, MatchRecordKey(name, kNames));
        return names;
    }();
    if (const auto it = exact.find(key); it != exact.end())
        return it->second;
    return MatchRecordKey(key, kNames);
}

void AppendInt(std::string& out, const char* key, int32_t value) {
    out += key;
    out += '=';
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    out += '\n';
}

// A field is written as stored: up to its NUL, never beyond its width.
template <std::size_t N>
void AppendText(std::string& out, const char* key, const char (&field)[N]) {
    out += key;
    out += '=';
    out.append(field, strnlen(field, N));
    out += '\n';
}

}  // namespace

bool ReadAd(LineReader& in, ADV& ad) {
    std::string line;
    line.reserve(kLineBuffer);
    char key[kLineBuffer];
    char value[kLineBuffer];
    bool readAny = false;
    while (in.ReadLine(line)) {
        readAny = true;
        SplitKeyValue(line.c_str(), key, value, '=');
        const int match = MatchAdKey(key);
        if (match == kKoniec)
            break;
        if (match >= 0)
            Store(ad, match, value);
    }
    return readAny;
}

void WriteAd(const ADV& ad, std::string& out) {
    AppendInt(out, "id", ad.id);
    out += "pl=";
    // A missing kind is written as an empty value, which reads back as the same NUL.
    if (ad.pl != '\0')
        out += ad.pl;
    out += '\n';
    AppendText(out, "date_from", ad.date_from);
    AppendText(out, "date_to", ad.date_to);
    AppendText(out, "country_from", ad.country_from);
    AppendText(out, "country_to", ad.country_to);
    AppendText(out, "city_from", ad.city_from);
    AppendText(out, "city_to", ad.city_to);
    AppendText(out, "type", ad.type);
    AppendInt(out, "length", ad.length);
    AppendInt(out, "capacity", ad.capacity);
    AppendInt(out, "tons", ad.tons);
    AppendText(out, "body", ad.body);
    AppendText(out, "adr", ad.adr);
    AppendText(out, "ocp", ad.ocp);
    AppendText(out, "date_add", ad.date_add);
    AppendText(out, "date_download", ad.date_download);
    AppendText(out, "prize", ad.prize);
    AppendInt(out, "num_of_z", ad.num_of_z);
    AppendInt(out, "num_of_r", ad.num_of_r);
    AppendText(out, "login", ad.login);
    AppendText(out, "comment", ad.comment);
    AppendText(out, "state_from", ad.state_from);
    AppendText(out, "state_to", ad.state_to);
    AppendText(out, "author_name", ad.author_name);
    AppendText(out, "author_street", ad.author_street);
    AppendText(out, "author_fax", ad.author_fax);
    AppendText(out, "author_mobile", ad.author_mobile);
    AppendInt(out, "card_id", ad.card_id);
    AppendInt(out, "read", ad.read);
    out += "koniec=1\n";
}

}  // namespace kgl
