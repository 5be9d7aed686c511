#pragma once

#include <string>

#include "Records.h"

namespace kgl::sandbox {

// The key=value records of the download, one "key=value\n" line per field, ending "koniec=1".
// Stored texts never hold a line break (they keep "|BR|"), so a value cannot end its line early.
void AppendAdRecord(std::string& out, const PublishedAd& published,
                    const std::string& downloadStamp);
void AppendMessageRecord(std::string& out, const Message& message,
                         const std::string& downloadStamp);
// The profile as company.php sends it, with the business card's number last.
void AppendCompanyLines(std::string& out, const Company& company, int64_t cardId);

}  // namespace kgl::sandbox
