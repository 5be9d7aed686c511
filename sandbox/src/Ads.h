#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Records.h"

namespace kgl::sandbox {

class Database;

// Returns the new ad's id; ad.id is ignored.
int64_t InsertAd(Database& db, const Ad& ad);
// Replaces every field an author can change (and `changed`); id, author and date_add stay.
void ReplaceAd(Database& db, const Ad& ad);
void DeleteAd(Database& db, int64_t id);
std::optional<Ad> FindAd(Database& db, int64_t id);

// Ads still valid on `today` (an end of validity at or after today's midnight stamp) that changed
// after `since`; an empty `since` takes every valid ad.
int64_t CountAdsChangedAfter(Database& db, const std::string& since, const std::string& today);
void ForEachAdChangedAfter(Database& db, const std::string& since, const std::string& today,
                           const std::function<void(const PublishedAd&)>& visit);

// An ad with its author's login, card and contact details.
std::optional<PublishedAd> FindPublishedAd(Database& db, int64_t id);

}  // namespace kgl::sandbox
