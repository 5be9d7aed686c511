#pragma once

#include <filesystem>

#include "core/company/CompanyProfile.h"

namespace kgl {

struct CompanyReply {
    enum class Status {
        Loaded,     // the profile's fields are in `profile`
        NoProfile,  // the reply holds an "error" line: the account has no profile
        Unreadable  // the file does not exist or cannot be opened
    };
    Status status = Status::Unreadable;
    CompanyProfile profile;
};

// Reads a "company.php" reply: key=value lines, each key filling every field whose name it
// occurs in (so an exact key fills its own field, and "name" fills both names). A key that occurs
// in "error" (the empty key among them) means the account has no profile and ends the reading.
// Lines without "=" set nothing; a later line overrides an earlier one.
CompanyReply ReadCompanyFile(const std::filesystem::path& file);

}  // namespace kgl
