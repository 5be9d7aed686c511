#include "core/store/Expiry.h"

#include "core/store/KeyValue.h"

namespace kgl {

bool IsExpired(const ADV& ad, const char* today) {
    return ComparePrefix(ad.date_to, today) == -1;
}

}  // namespace kgl
