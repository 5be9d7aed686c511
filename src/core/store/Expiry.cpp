/*
 * Decides expiry by comparing an ad's date_to, prefix-wise, with today's stamp.
 */
#include "core/store/Expiry.h"

#include "core/store/AdFields.h"
#include "core/store/AdStore.h"
#include "core/store/KeyValue.h"

namespace kgl {

bool IsExpiredDate(std::string_view dateTo, std::string_view today) {
    return ComparePrefix(dateTo, today) == -1;
}

bool IsExpiredAt(const AdStore& ads, int index, std::string_view today) {
    // The row is found once, as a constant, since the lookup is constexpr.
    static constexpr const RecordField& kDateTo = FieldNamed(kAdFields, "date_to");
    return IsExpiredDate(ads.TextAt(index, kDateTo), today);
}

}  // namespace kgl
