#include "core/store/Expiry.h"

#include "core/store/KeyValue.h"

namespace kgl {

bool IsExpired(const ADV& ad, const char* today) {
    return IsExpiredDate(FieldText(ad.date_to), today);
}

bool IsExpiredDate(std::string_view dateTo, std::string_view today) {
    return ComparePrefix(dateTo, today) == -1;
}

}  // namespace kgl
