#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kgl {

// An ad as the ad dialog sends it: the texts are Windows-1250 bytes as the user left them in the
// fields and lists (the comment with CR LF line breaks).
struct AdForm {
    char pl = 'P';
    int32_t id = 0;  // 0 publishes a new ad; another number replaces that ad
    std::time_t date_from = 0;
    std::time_t date_to = 0;
    std::string country_from;
    std::string country_to;
    std::string city_from;
    std::string city_to;
    std::string type;
    std::string length;
    std::string capacity;
    std::string tons;
    std::string body;
    std::string adr;
    std::string prize;
    std::string comment;
    std::string state_from;
    std::string state_to;

    bool operator==(const AdForm&) const = default;
};

// A text of the form with its key in the query.
struct AdFormText {
    const char* key;
    std::string AdForm::*member;
};

// The form's texts in the order "add.php" takes them, after the kind and the dates.
inline constexpr auto kAdFormTexts = std::to_array<AdFormText>({
    {"country_from", &AdForm::country_from},
    {"country_to", &AdForm::country_to},
    {"city_from", &AdForm::city_from},
    {"city_to", &AdForm::city_to},
    {"type", &AdForm::type},
    {"length", &AdForm::length},
    {"capacity", &AdForm::capacity},
    {"tons", &AdForm::tons},
    {"body", &AdForm::body},
    {"adr", &AdForm::adr},
    {"prize", &AdForm::prize},
    {"comment", &AdForm::comment},
    {"state_from", &AdForm::state_from},
    {"state_to", &AdForm::state_to},
});

// The form's text of `key`; a key the form lacks does not compile.
consteval std::string AdForm::*AdFormTextNamed(std::string_view key) {
    for (const AdFormText& text : kAdFormTexts) {
        if (key == text.key)
            return text.member;
    }
    throw "the form has no text of that key";
}

}  // namespace kgl
