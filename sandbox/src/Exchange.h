#pragma once

#include <mutex>
#include <string>

#include "Database.h"
#include "StampClock.h"

namespace kgl::sandbox {

// What the exchange dictates to every client at login.
struct ServiceSettings {
    int pollMs = 30000;
    bool banner = true;
};

// The exchange's state: its database and its stamp clock. The HTTP server answers on several
// threads and the news generator runs on its own, so every use happens under Lock().
class Exchange {
public:
    Exchange(const std::string& dbPath, ServiceSettings settings, StampClock clock = StampClock{});

    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

    Database& db() { return db_; }
    const ServiceSettings& settings() const { return settings_; }
    std::string TodayMidnight() const { return clock_.TodayMidnight(); }

    // The stamps are kept in the database, so a reused database file continues above them.
    std::string NextChangeStamp();
    std::string NextDownloadStamp();

private:
    std::mutex mutex_;
    Database db_;
    ServiceSettings settings_;
    StampClock clock_;
};

}  // namespace kgl::sandbox
