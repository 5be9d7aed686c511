#include "store/MessageRecord.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "store/AtomicFile.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageStore.h"

namespace kgl {

namespace {

enum Key { kId, kTitle, kText, kFrom, kTo, kWriteDate, kDownloadDate, kKoniec };
const char* const kNames[] = {"id", "title",      "text",          "from",
                              "to", "write_date", "download_date", "koniec"};
static_assert(std::size(kNames) == kKoniec + 1);

template <std::size_t N>
void AppendText(std::string& out, const char* key, const char (&field)[N]) {
    out += key;
    out += '=';
    out.append(field, strnlen(field, N));
    out += '\n';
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
    std::string line;
    line.reserve(kLineBuffer);
    char key[kLineBuffer];
    char value[kLineBuffer];
    bool readAny = false;
    while (in.ReadLine(line)) {
        readAny = true;
        SplitKeyValue(line.c_str(), key, value, '=');
        switch (MatchRecordKey(key, kNames)) {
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
            case kKoniec:
                return true;
            default:
                break;
        }
    }
    return readAny;
}

void WriteMessage(const KGL_MSG& msg, std::string& out) {
    out += "id=" + std::to_string(msg.id) + "\n";
    AppendText(out, "title", msg.title);
    AppendText(out, "text", msg.text);
    AppendText(out, "from", msg.from);
    AppendText(out, "to", msg.to);
    AppendText(out, "write_date", msg.write_date);
    AppendText(out, "download_date", msg.download_date);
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
