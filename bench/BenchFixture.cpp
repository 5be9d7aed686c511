/*
 * Creates one temporary data directory per process on first use and fills it with the generated
 * files and a scratch subdirectory. The directory is removed when static objects are destroyed at
 * exit. The loading helpers read from it through a prompter that shows nothing and answers no.
 */
#include "BenchFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "core/store/LineReader.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"

namespace kgl::bench {

namespace {

namespace fs = std::filesystem;

class GeneratedDirectory {
public:
    GeneratedDirectory() {
        std::string pattern = (fs::temp_directory_path() / "kgl-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX inside the buffer, so afterwards pattern holds the name of
        // the directory it created.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        files_.dir = pattern;
        files_.scratch = files_.dir / "scratch";
        fs::create_directory(files_.scratch);
        files_.data = WriteBenchData(files_.dir, LocalToday());
    }
    ~GeneratedDirectory() {
        std::error_code ignored;
        fs::remove_all(files_.dir, ignored);
    }
    const BenchFiles& files() const { return files_; }

private:
    BenchFiles files_;
};

}  // namespace

const BenchFiles& Files() {
    // Built on the first call only; every later call returns the same files.
    static const GeneratedDirectory directory;
    return directory.files();
}

void ReadStoredAds(AdStore& ads) {
    SilentPrompter prompter;
    MessageStore msgs;
    LineReader in(Files().dir / "advs.kgl", LineReader::Mode::Text);
    (void)ReadStoreFile(in, ads, msgs, prompter);
}

void LoadApp(AppData& app) {
    SilentPrompter prompter;
    NoSecrets secrets;
    app.data_dir = Files().dir;
    (void)LoadData(app, secrets, prompter);
    LoadFilters(app.data_dir, app.filters);
}

bool WriteOnce(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // fsync runs even after a short write, and close runs on every path that opened the file, so
    // the descriptor is always released.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace kgl::bench
