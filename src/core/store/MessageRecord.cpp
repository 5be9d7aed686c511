#include "core/store/MessageRecord.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/store/AtomicFile.h"
#include "core/store/DataFiles.h"
#include "core/store/KeyValue.h"
#include "core/store/LineReader.h"
#include "core/store/MessageFields.h"
#include "core/store/MessageStore.h"
#include "core/store/PathText.h"
#include "core/store/RecordKeyMatcher.h"
#include "core/store/RecordReader.h"

namespace kgl {

namespace {

constexpr auto kNames = MatchNames(kMessageOrder, "koniec");
constexpr int kKoniec = static_cast<int>(kMessageOrder.size());
constexpr RecordKeyMatcher kMatchMessageKey(kNames);

// The numbers of a name this program gives: "<id>" or "<id>-<n>" (n from 2 on).
std::optional<std::pair<long long, long long>> NumbersOf(const std::string& stem) {
    long long id = 0;
    long long n = 1;
    const char* end = stem.data() + stem.size();
    std::from_chars_result read = std::from_chars(stem.data(), end, id);
    if (read.ec == std::errc() && read.ptr != end && *read.ptr == '-') {
        read = std::from_chars(read.ptr + 1, end, n);
        if (n < 2)
            return std::nullopt;
    }
    if (read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return std::pair(id, n);
}

// Files named by numbers come first in numeric order (the arrival order of the messages this
// program wrote), then every other name in byte order.
bool ListedBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto na = NumbersOf(PathText(a.stem()));
    const auto nb = NumbersOf(PathText(b.stem()));
    if (na && nb && *na != *nb)
        return *na < *nb;
    if (na.has_value() != nb.has_value())
        return na.has_value();
    return a.filename() < b.filename();
}

// The name of the n-th message file kept for an id.
std::string MessageFileName(int32_t id, int n) {
    return std::to_string(id) + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".kgl";
}

// Enough for any id the service reuses; a bound so a hostile download cannot loop for long.
constexpr int kMaxFilesPerId = 1000;

// The cause of a failed look into the folder, where the library names it portably.
FileError FileErrorOf(const std::error_code& error) {
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? FileErrorFromErrno(condition.value())
                                                           : FileError::Other;
}

}  // namespace

RecordEnd ReadMessage(LineReader& in, KGL_MSG& msg) {
    return ReadRecord(in, kMatchMessageKey, kKoniec, [&](int field, std::string_view value) {
        StoreValueOf<kMessageOrder>(msg, static_cast<std::size_t>(field), value);
    });
}

void WriteMessage(const KGL_MSG& msg, std::string& out) {
    AppendRecord<kMessageOrder>(out, msg);
}

void LoadMessageDirectory(const std::filesystem::path& dataDir, MessageStore& msgs) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dataDir / kMessagesFolder, error), end;
         !error && it != end; it.increment(error)) {
        // Only regular files hold messages: a FIFO or a device there must not hold up the start.
        std::error_code kindUnknown;
        if (it->is_regular_file(kindUnknown) && !IsAtomicTempFile(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), ListedBefore);
    for (const std::filesystem::path& file : files) {
        LineReader in(file, LineReader::Mode::Text);
        if (!in.IsOpen())
            continue;
        KGL_MSG msg{};
        ReadMessage(in, msg);
        msgs.Append(msg);
    }
}

FileError StoreMessageFile(const std::filesystem::path& dataDir, const KGL_MSG& msg) {
    const std::filesystem::path dir = dataDir / kMessagesFolder;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int n = 1; n <= kMaxFilesPerId; ++n) {
        const std::filesystem::path file = dir / MessageFileName(msg.id, n);
        if (!std::filesystem::exists(file, error)) {
            if (error)
                return FileErrorOf(error);
            std::string bytes;
            WriteMessage(msg, bytes);
            return WriteFileAtomically(file, bytes);
        }
        LineReader in(file, LineReader::Mode::Text);
        KGL_MSG kept{};
        if (in.IsOpen() && ReadMessage(in, kept) != RecordEnd::NoLines && SameMessage(kept, msg))
            return FileError::None;
    }
    return FileError::Other;
}

}  // namespace kgl
