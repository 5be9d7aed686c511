#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/company/CompanyFields.h"
#include "core/store/AdFields.h"
#include "core/store/MessageFields.h"

namespace kgl::sandbox {

// Widths of the client's records, less the terminating NUL: longer texts would be cut by the
// client anyway, so the exchange keeps no more than that.
namespace width {
constexpr std::size_t Of(const RecordField& field) {
    return field.width - 1u;
}
constexpr std::size_t kCountry = Of(FieldNamed(kAdFields, "country_from"));
constexpr std::size_t kCity = Of(FieldNamed(kAdFields, "city_from"));
constexpr std::size_t kType = Of(FieldNamed(kAdFields, "type"));
constexpr std::size_t kBody = Of(FieldNamed(kAdFields, "body"));
constexpr std::size_t kAdr = Of(FieldNamed(kAdFields, "adr"));
constexpr std::size_t kPrize = Of(FieldNamed(kAdFields, "prize"));
constexpr std::size_t kComment = Of(FieldNamed(kAdFields, "comment"));
constexpr std::size_t kState = Of(FieldNamed(kAdFields, "state_from"));
constexpr std::size_t kTitle = Of(FieldNamed(kMessageFields, "title"));
constexpr std::size_t kMessageText = Of(FieldNamed(kMessageFields, "text"));
constexpr std::size_t kCompanyField = 255;
constexpr std::size_t kPassword = 1023;
}  // namespace width

struct Account {
    int64_t id = 0;
    std::string login;
    bool blocked = false;
    int64_t clientId = 0;
    int64_t cardId = 0;
};

// The company profile, one text for each of the client's profile fields, in their order.
struct Company {
    std::array<std::string, kCompanyFields.size()> fields;

    const std::string& Get(const char* key) const;
    void Set(const char* key, std::string value);
};

struct Ad {
    int64_t id = 0;
    int64_t accountId = 0;
    char pl = 'L';
    std::string date_from, date_to;
    std::string country_from, country_to, city_from, city_to;
    std::string type;
    int32_t length = 0, capacity = 0, tons = 0;
    std::string body, adr, ocp, date_add, prize;
    int32_t num_of_z = 0, num_of_r = 0;
    std::string comment, state_from, state_to;
    std::string changed;  // stamp of the last add or replacement
};

// An ad with what the exchange shows about its author.
struct PublishedAd {
    Ad ad;
    std::string login;
    int64_t cardId = 0;
    std::string author_name, author_street, author_fax, author_mobile;
};

struct Message {
    int64_t id = 0;
    std::string title, text;
    std::string from, to;  // logins
    std::string write_date;
};

}  // namespace kgl::sandbox
