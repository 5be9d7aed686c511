/*
 * Reads and writes company profile fields by key, finding each key's position in kCompanyFields by
 * string comparison.
 */
#include "Records.h"

#include <cstring>

namespace kgl::sandbox {
namespace {

std::size_t CompanyIndex(const char* key) {
    for (std::size_t i = 0; i < kCompanyFields.size(); ++i) {
        if (std::strcmp(kCompanyFields[i].key, key) == 0) {
            return i;
        }
    }
    // An unknown key gets the count as its index: Get then returns a shared empty string, and Set
    // drops the value.
    return kCompanyFields.size();
}

}  // namespace

const std::string& Company::Get(const char* key) const {
    static const std::string kEmpty;
    const std::size_t index = CompanyIndex(key);
    return index < fields.size() ? fields[index] : kEmpty;
}

void Company::Set(const char* key, std::string value) {
    const std::size_t index = CompanyIndex(key);
    if (index < fields.size()) {
        fields[index] = std::move(value);
    }
}

}  // namespace kgl::sandbox
