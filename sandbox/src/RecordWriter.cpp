#include "RecordWriter.h"

#include <array>
#include <string_view>
#include <variant>

#include "core/store/AdFields.h"
#include "core/store/KeyValue.h"
#include "core/store/MessageFields.h"

namespace kgl::sandbox {
namespace {

// The stamp of the download being written.
struct DownloadStamp {};

// Where the exchange takes the value of one field of the client's record from: a member of its
// own rows (ids are 64-bit there) or the download's stamp.
using Source = std::variant<int64_t Ad::*, int32_t Ad::*, char Ad::*, std::string Ad::*,
                            int64_t PublishedAd::*, std::string PublishedAd::*, int64_t Message::*,
                            std::string Message::*, DownloadStamp>;

struct FieldSource {
    std::string_view key;
    Source source;
};

// The client's key of each value; the order of the lines is the client's.
constexpr FieldSource kAdSources[] = {
    {"id", &Ad::id},
    {"pl", &Ad::pl},
    {"date_from", &Ad::date_from},
    {"date_to", &Ad::date_to},
    {"country_from", &Ad::country_from},
    {"country_to", &Ad::country_to},
    {"city_from", &Ad::city_from},
    {"city_to", &Ad::city_to},
    {"type", &Ad::type},
    {"length", &Ad::length},
    {"capacity", &Ad::capacity},
    {"tons", &Ad::tons},
    {"body", &Ad::body},
    {"adr", &Ad::adr},
    {"ocp", &Ad::ocp},
    {"date_add", &Ad::date_add},
    {"date_download", DownloadStamp{}},
    {"prize", &Ad::prize},
    {"num_of_z", &Ad::num_of_z},
    {"num_of_r", &Ad::num_of_r},
    {"login", &PublishedAd::login},
    {"comment", &Ad::comment},
    {"state_from", &Ad::state_from},
    {"state_to", &Ad::state_to},
    {"author_name", &PublishedAd::author_name},
    {"author_street", &PublishedAd::author_street},
    {"author_fax", &PublishedAd::author_fax},
    {"author_mobile", &PublishedAd::author_mobile},
    {"card_id", &PublishedAd::cardId},
};

constexpr FieldSource kMessageSources[] = {
    {"id", &Message::id},
    {"title", &Message::title},
    {"text", &Message::text},
    {"from", &Message::from},
    {"to", &Message::to},
    {"write_date", &Message::write_date},
    {"download_date", DownloadStamp{}},
};

// The sources of the lines of `order`, in that order; a line without a source does not compile.
template <std::size_t N, std::size_t M>
consteval std::array<const Source*, M> LineSources(const FieldSource (&sources)[N],
                                                   const FieldOrder<M>& order) {
    std::array<const Source*, M> lines{};
    for (std::size_t i = 0; i < M; ++i) {
        for (const FieldSource& named : sources) {
            if (named.key == order[i]->key)
                lines[i] = &named.source;
        }
        if (lines[i] == nullptr)
            throw "a line of the client's record has no value here";
    }
    return lines;
}

// The value of one source in the rows given (those a source does not name are not used).
struct ValueText {
    const Ad* ad = nullptr;
    const PublishedAd* published = nullptr;
    const Message* message = nullptr;
    const std::string& stamp;

    std::string operator()(int64_t Ad::*m) const { return std::to_string(ad->*m); }
    std::string operator()(int32_t Ad::*m) const { return std::to_string(ad->*m); }
    std::string operator()(char Ad::*m) const { return std::string(1, ad->*m); }
    std::string operator()(std::string Ad::*m) const { return ad->*m; }
    std::string operator()(int64_t PublishedAd::*m) const { return std::to_string(published->*m); }
    std::string operator()(std::string PublishedAd::*m) const { return published->*m; }
    std::string operator()(int64_t Message::*m) const { return std::to_string(message->*m); }
    std::string operator()(std::string Message::*m) const { return message->*m; }
    std::string operator()(DownloadStamp) const { return stamp; }
};

// Appends the record's lines in the client's order, then "koniec=1".
template <std::size_t N>
void AppendLines(std::string& out, const FieldOrder<N>& order,
                 const std::array<const Source*, N>& sources, const ValueText& value) {
    for (std::size_t i = 0; i < N; ++i)
        AppendKeyValue(out, order[i]->key, std::visit(value, *sources[i]));
    out += "koniec=1\n";
}

constexpr auto kAdLineSources = LineSources(kAdSources, kAdDownloadOrder);
constexpr auto kMessageLineSources = LineSources(kMessageSources, kMessageOrder);

}  // namespace

void AppendAdRecord(std::string& out, const PublishedAd& published,
                    const std::string& downloadStamp) {
    AppendLines(out, kAdDownloadOrder, kAdLineSources,
                ValueText{&published.ad, &published, nullptr, downloadStamp});
}

void AppendMessageRecord(std::string& out, const Message& message,
                         const std::string& downloadStamp) {
    AppendLines(out, kMessageOrder, kMessageLineSources,
                ValueText{nullptr, nullptr, &message, downloadStamp});
}

void AppendCompanyLines(std::string& out, const Company& company, int64_t cardId) {
    for (const CompanyField& field : kCompanyFields)
        AppendKeyValue(out, field.key, company.Get(field.key));
    AppendKeyValue(out, "card", std::to_string(cardId));
}

}  // namespace kgl::sandbox
