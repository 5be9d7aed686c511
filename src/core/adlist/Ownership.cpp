#include "core/adlist/Ownership.h"

#include "core/store/AsciiCase.h"
#include "core/store/KeyValue.h"

namespace kgl {

bool IsMarkedOwn(const ADV& ad, std::string_view login) {
    return FieldText(ad.login).find(login) != std::string_view::npos;
}

bool IsListedAsMine(const ADV& ad, std::string_view login) {
    return login.find(FieldText(ad.login)) != std::string_view::npos;
}

bool IsOwnAdForActions(const ADV& ad, std::string_view login) {
    return EqualIgnoringAsciiCase(FieldText(ad.login), login);
}

}  // namespace kgl
