#include "cli/StoredData.h"

#include "cli/StreamPrompter.h"
#include "core/app/Settings.h"

namespace kgl::cli {

namespace {

// Holds nothing: reading the data directory never needs the password.
class NoSecrets : public SecretStore {
public:
    std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
    bool Store(const std::string&, const std::string&) override { return false; }
    void RemoveAll() override {}
};

}  // namespace

void LoadStoredData(AppData& app, SecretStore& secrets, Prompter& prompter, DataAccess access) {
    // A data directory without conf.kgl is read as empty: the commands show nothing stored.
    static_cast<void>(LoadData(app, secrets, prompter, access));
    LoadSavedFilters(app.data_dir, app.filters, access, prompter);
}

void LoadStoredDataForReading(AppData& app, std::ostream& err) {
    StreamPrompter prompter(err);
    NoSecrets noSecrets;
    LoadStoredData(app, noSecrets, prompter, DataAccess::Reader);
}

}  // namespace kgl::cli
