#pragma once

#include <cstdint>

namespace kgl {

// One ad of the exchange, exactly as wide as the stored record: every text field holds at most
// its size minus one bytes of Windows-1250 text and a terminating NUL.
struct ADV {
    int32_t id;
    int32_t read;
    char pl;
    char date_from[20];
    char date_to[20];
    char country_from[24];
    char country_to[24];
    char city_from[24];
    char city_to[24];
    char type[10];
    int32_t length;
    int32_t capacity;
    int32_t tons;
    char body[20];
    char adr[4];
    char ocp[4];
    char date_add[20];
    char date_download[20];
    char prize[25];
    int32_t num_of_z;
    int32_t num_of_r;
    int32_t card_id;
    char login[24];
    char comment[1500];
    char state_from[25];
    char state_to[25];
    char author_name[45];
    char author_street[70];
    char author_fax[45];
    char author_mobile[64];
};

static_assert(sizeof(ADV) == 2076, "the ad record keeps its stored width");

}  // namespace kgl
