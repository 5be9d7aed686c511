#include "store/MessageRecord.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

#include "store/AtomicFile.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageStore.h"
#include "store/RecordReader.h"

namespace kgl {

namespace {

enum Key { kId, kTitle, kText, kFrom, kTo, kWriteDate, kDownloadDate, kKoniec };
const char* const kNames[] = {"id", "title",      "text",          "from",
                              "to", "write_date", "download_date", "koniec"};
static_assert(std::size(kNames) == kKoniec + 1);

void Store(KGL_MSG& msg, int field, const char* value) {
    switch (field) {
        case kId:
            msg.id = ToInt(value);
            break;
        case kTitle:
            CopyField(msg.title, value);
            break;
        case kText:
            CopyField(msg.text, value);
            break;
        case kFrom:
            CopyField(msg.from, value);
            break;
        case kTo:
            CopyField(msg.to, value);
            break;
        case kWriteDate:
            CopyField(msg.write_date, value);
            break;
        case kDownloadDate:
            CopyField(msg.download_date, value);
            break;
        default:
            break;
    }
}

std::optional<long long> NumberOf(const std::string& stem) {
    long long number = 0;
    const char* end = stem.data() + stem.size();
    const auto [ptr, ec] = std::from_chars(stem.data(), end, number);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

// Files named by a number come first in numeric order (the arrival order of the messages this
// program wrote), then every other name in byte order.
bool ListedBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto na = NumberOf(a.stem().string());
    const auto nb = NumberOf(b.stem().string());
    if (na && nb && *na != *nb)
        return *na < *nb;
    if (na.has_value() != nb.has_value())
        return na.has_value();
    return a.filename() < b.filename();
}

}  // namespace

bool ReadMessage(LineReader& in, KGL_MSG& msg) {
    return ReadRecord(
        in, [](const char* key) { return MatchRecordKey(key, kNames); }, kKoniec,
        [&](int field, const char* value) { Store(msg, field, value); });
}

void WriteMessage(const KGL_MSG& msg, std::string& out) {
    AppendKeyValue(out, "id", msg.id);
    AppendKeyValue(out, "title", FieldText(msg.title));
    AppendKeyValue(out, "text", FieldText(msg.text));
    AppendKeyValue(out, "from", FieldText(msg.from));
    AppendKeyValue(out, "to", FieldText(msg.to));
    AppendKeyValue(out, "write_date", FieldText(msg.write_date));
    AppendKeyValue(out, "download_date", FieldText(msg.download_date));
    out += "koniec=1\n";
}

void LoadMessageDirectory(const std::filesystem::path& dataDir, MessageStore& msgs) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dataDir / "msgs", error), end; !error && it != end;
         it.increment(error)) {
        if (!IsAtomicTempFile(it->path()))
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

std::filesystem::path MessageFilePath(const std::filesystem::path& dataDir, const KGL_MSG& msg) {
    return dataDir / "msgs" / (std::to_string(msg.id) + ".kgl");
}

bool WriteMessageFile(const std::filesystem::path& dataDir, const KGL_MSG& msg) {
    std::error_code error;
    std::filesystem::create_directories(dataDir / "msgs", error);
    std::string bytes;
    WriteMessage(msg, bytes);
    return WriteFileAtomically(MessageFilePath(dataDir, msg), bytes);
}

bool WriteMessageFiles(const std::filesystem::path& dataDir, const MessageStore& msgs, int first) {
    bool ok = true;
    for (int i = std::max(first, 0); i < msgs.msgs_count(); ++i) {
        ok = WriteMessageFile(dataDir, msgs[i]) && ok;
    }
    return ok;
}

}  // namespace kgl
