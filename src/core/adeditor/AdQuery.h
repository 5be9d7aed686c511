#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/adeditor/AdForm.h"
#include "core/service/RequestSize.h"

namespace kgl {

// "add.php?login=..&password=..&pl=..&...&id=%d" with every value escaped; the "+" of a vehicle
// type goes out as "|".
std::string BuildAddQuery(const AdForm& form, std::string_view login, std::string_view password);

}  // namespace kgl
