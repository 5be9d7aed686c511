#include "core/store/LineReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/store/FileOpen.h"

namespace kgl {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

struct LineReader::Impl {
    std::FILE* file = nullptr;
    bool text = false;
    std::vector<char> buffer = std::vector<char>(kChunk);
    std::size_t pos = 0;
    std::size_t len = 0;
    // The previous line ended at a CR: the further CRs and the one LF that may follow still
    // belong to its line end, also when they arrive with the next chunk.
    bool inLineEnd = false;
    // Whether the chunk holds a CR at all: most files have none, and their lines need only the
    // search for LF.
    bool chunkHasCr = false;

    // Fills the buffer anew; false only at the end of the file.
    bool Refill();
    // Passes the rest of a line end that began with a CR.
    void SkipRestOfLineEnd();
    // Where the line beginning at `begin` ends within `avail` bytes: at its LF, or in text mode at
    // a CR before it; null when the chunk holds no line end.
    const char* FindLineEnd(const char* begin, std::size_t avail) const;
};

bool LineReader::Impl::Refill() {
    pos = 0;
    len = std::fread(buffer.data(), 1, buffer.size(), file);
    chunkHasCr = text && std::memchr(buffer.data(), '\r', len) != nullptr;
    return len > 0;
}

void LineReader::Impl::SkipRestOfLineEnd() {
    while (inLineEnd) {
        if (pos == len && !Refill())
            return;
        const char c = buffer[pos];
        if (c == '\r') {
            ++pos;
            continue;
        }
        if (c == '\n')
            ++pos;
        inLineEnd = false;
    }
}

const char* LineReader::Impl::FindLineEnd(const char* begin, std::size_t avail) const {
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', avail));
    if (!chunkHasCr)
        return lf;
    const std::size_t beforeLf = lf != nullptr ? static_cast<std::size_t>(lf - begin) : avail;
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', beforeLf));
    return cr != nullptr ? cr : lf;
}

LineReader::LineReader(const std::filesystem::path& file, Mode mode) : impl_(new Impl) {
    impl_->text = mode == Mode::Text;
    impl_->file = OpenForReading(file);
}

LineReader::~LineReader() {
    if (impl_->file != nullptr)
        std::fclose(impl_->file);
}

bool LineReader::IsOpen() const {
    return impl_->file != nullptr;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    Impl& r = *impl_;
    if (r.file == nullptr)
        return false;
    r.SkipRestOfLineEnd();
    bool readAny = false;
    bool ended = false;
    while (!ended) {
        if (r.pos == r.len && !r.Refill())
            break;
        readAny = true;
        const char* begin = r.buffer.data() + r.pos;
        const std::size_t avail = r.len - r.pos;
        const char* end = r.FindLineEnd(begin, avail);
        const std::size_t upToEnd = end != nullptr ? static_cast<std::size_t>(end - begin) : avail;
        // Past the longest line the bytes are skipped, not kept for another line.
        line.append(begin, std::min(upToEnd, kLongestLine - std::min(line.size(), kLongestLine)));
        ended = end != nullptr;
        r.pos += upToEnd + (ended ? 1 : 0);
        r.inLineEnd = ended && *end == '\r';
    }
    if (!readAny)
        return false;
    if (ended)
        line += '\n';
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        line.resize(nul);
    return true;
}

}  // namespace kgl
