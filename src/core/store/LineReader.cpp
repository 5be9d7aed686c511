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
    // Whether the chunk holds a NUL: only then must a line be searched for one.
    bool chunkHasNul = false;
    // A line that runs across the end of a chunk, gathered here.
    std::string spare;

    // Fills the buffer anew; false only at the end of the file.
    bool Refill();
    // Passes the rest of a line end that began with a CR.
    void SkipRestOfLineEnd();
    // Where the line beginning at `begin` ends within `avail` bytes: at its LF, or in text mode at
    // a CR before it; null when the chunk holds no line end.
    const char* FindLineEnd(const char* begin, std::size_t avail) const;
    // Gathers into `spare` the line that begins at `pos` and has no line end in this chunk.
    void GatherAcrossChunks();
};

bool LineReader::Impl::Refill() {
    pos = 0;
    len = std::fread(buffer.data(), 1, buffer.size(), file);
    chunkHasCr = text && std::memchr(buffer.data(), '\r', len) != nullptr;
    chunkHasNul = std::memchr(buffer.data(), '\0', len) != nullptr;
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
    std::string_view view;
    const bool read = NextLine(view);
    line.assign(view);
    return read;
}

bool LineReader::NextLine(std::string_view& line) {
    line = {};
    Impl& r = *impl_;
    if (r.file == nullptr)
        return false;
    r.SkipRestOfLineEnd();
    if (r.pos == r.len && !r.Refill())
        return false;
    char* begin = r.buffer.data() + r.pos;
    if (const char* end = r.FindLineEnd(begin, r.len - r.pos)) {
        // Within one chunk a line is never longer than the longest line.
        const auto upToEnd = static_cast<std::size_t>(end - begin);
        r.inLineEnd = *end == '\r';
        // A CR line end reads as LF; the CRs and LF after it are passed from the next position on.
        begin[upToEnd] = '\n';
        r.pos += upToEnd + 1;
        line = std::string_view(begin, upToEnd + 1);
        if (!r.chunkHasNul)
            return true;
    } else {
        r.GatherAcrossChunks();
        line = r.spare;
    }
    if (const void* nul = std::memchr(line.data(), '\0', line.size()))
        line =
            line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
    return true;
}

void LineReader::Impl::GatherAcrossChunks() {
    spare.clear();
    bool ended = false;
    while (!ended) {
        if (pos == len && !Refill())
            return;
        const char* begin = buffer.data() + pos;
        const std::size_t avail = len - pos;
        const char* end = FindLineEnd(begin, avail);
        const std::size_t upToEnd = end != nullptr ? static_cast<std::size_t>(end - begin) : avail;
        // Past the longest line the bytes are skipped, not kept for another line.
        spare.append(begin, std::min(upToEnd, kLongestLine - std::min(spare.size(), kLongestLine)));
        ended = end != nullptr;
        pos += upToEnd + (ended ? 1 : 0);
        inLineEnd = ended && *end == '\r';
    }
    spare += '\n';
}

}  // namespace kgl
