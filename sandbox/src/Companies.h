#pragma once

#include <cstdint>
#include <optional>

#include "Records.h"

namespace kgl::sandbox {

class Database;

std::optional<Company> FindCompany(Database& db, int64_t accountId);
// Creates or replaces the account's profile.
void SaveCompany(Database& db, int64_t accountId, const Company& company);

}  // namespace kgl::sandbox
