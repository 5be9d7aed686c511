/*
 * Implements the three ownership tests; each ADV overload reads the ad's login field as text and
 * passes it to its string form.
 */
#include "core/adlist/Ownership.h"

#include "core/store/AsciiCase.h"
#include "core/store/KeyValue.h"

namespace kgl {

bool IsMarkedOwn(const ADV& ad, std::string_view login) {
    return IsMarkedOwn(FieldText(ad.login), login);
}

bool IsMarkedOwn(std::string_view adLogin, std::string_view login) {
    // Login "jan" marks an ad by "jan2" as own; an empty login marks every ad.
    return adLogin.find(login) != std::string_view::npos;
}

bool IsListedAsMine(const ADV& ad, std::string_view login) {
    return IsListedAsMine(FieldText(ad.login), login);
}

bool IsListedAsMine(std::string_view adLogin, std::string_view login) {
    return login.find(adLogin) != std::string_view::npos;
}

bool IsOwnAdForActions(const ADV& ad, std::string_view login) {
    return EqualIgnoringAsciiCase(FieldText(ad.login), login);
}

}  // namespace kgl
