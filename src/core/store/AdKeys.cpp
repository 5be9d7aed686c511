/*
 * Reads a KeyText field of an ad through a compile-time table of record fields kept in KeyText
 * order.
 */
#include "core/store/AdKeys.h"

#include "core/store/AdFields.h"

namespace kgl {

namespace {

constexpr FieldOrder<kKeyTextCount> kKeyTextFields = OrderOf(kAdFields, kKeyTextKeys);

}  // namespace

std::string_view KeyTextOf(const ADV& ad, KeyText field) {
    return TextOf(ad, *kKeyTextFields[static_cast<std::size_t>(field)]);
}

}  // namespace kgl
