#pragma once

#include <cstdint>
#include <ctime>
#include <string>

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
};

}  // namespace kgl
