#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Records.h"

namespace kgl::sandbox {

class Database;

int64_t InsertMessage(Database& db, int64_t fromId, int64_t toId, std::string_view title,
                      std::string_view text, const std::string& writeDate);

// Messages to the account written after `since` (every one when `since` is empty).
int64_t CountMessagesAfter(Database& db, int64_t toId, const std::string& since);
void ForEachMessageAfter(Database& db, int64_t toId, const std::string& since,
                         const std::function<void(const Message&)>& visit);

}  // namespace kgl::sandbox
