/*
 * Builds the exchange on its database, then hands out change and download stamps from the clock,
 * saving each in the settings so reopening the same file restores the clock above them.
 */
#include "Exchange.h"

#include "Schema.h"

namespace kgl::sandbox {
namespace {
constexpr const char* kLastChange = "last_change";
constexpr const char* kLastDownload = "last_download";
}  // namespace

Exchange::Exchange(const std::string& dbPath, ServiceSettings settings, StampClock clock)
    : db_(dbPath), settings_(settings), clock_(std::move(clock)) {
    // The schema must exist before the saved stamps can be read.
    CreateSchema(db_);
    clock_.Restore(ReadSetting(db_, kLastChange), ReadSetting(db_, kLastDownload));
}

std::string Exchange::NextChangeStamp() {
    std::string stamp = clock_.NextChange();
    WriteSetting(db_, kLastChange, stamp);
    return stamp;
}

std::string Exchange::NextDownloadStamp() {
    std::string stamp = clock_.NextDownload();
    WriteSetting(db_, kLastDownload, stamp);
    return stamp;
}

}  // namespace kgl::sandbox
