#include "core/store/Expiry.h"

#include "core/store/KeyValue.h"

namespace kgl {

bool IsExpired(const ADV& ad, const char* today) {
    return IsExpiredDate(FieldText(ad.date_to), today);
}

bool IsExpiredDate(std::string_view dateTo, std::string_view today) {
    for (std::size_t i = 0; i < today.size(); ++i) {
        // Past its end a date_to reads as its NUL.
        const auto x = static_cast<signed char>(i < dateTo.size() ? dateTo[i] : '\0');
        const auto y = static_cast<signed char>(today[i]);
        if (x != y)
            return x < y;
    }
    return false;
}

}  // namespace kgl
