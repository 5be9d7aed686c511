#include "core/store/LineReader.h"

#include <algorithm>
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
};

LineReader::LineReader(const std::filesystem::path& file, Mode mode) : impl_(new Impl) {
    impl_->text = mode == Mode::Text;
    impl_->file = OpenForReading(file);
    chunk_ = impl_->buffer.data();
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

bool LineReader::Refill() {
    Impl& r = *impl_;
    pos_ = 0;
    len_ = std::fread(chunk_, 1, r.buffer.size(), r.file);
    r.chunkHasCr = r.text && std::memchr(chunk_, '\r', len_) != nullptr;
    r.chunkHasNul = std::memchr(chunk_, '\0', len_) != nullptr;
    plainChunk_ = !r.chunkHasCr && !r.chunkHasNul && !r.inLineEnd;
    return len_ > 0;
}

void LineReader::SetLineEndOpen(bool open) {
    Impl& r = *impl_;
    r.inLineEnd = open;
    plainChunk_ = !r.chunkHasCr && !r.chunkHasNul && !open;
}

void LineReader::SkipRestOfLineEnd() {
    while (impl_->inLineEnd) {
        if (pos_ == len_ && !Refill())
            return;
        const char c = chunk_[pos_];
        if (c == '\r') {
            ++pos_;
            continue;
        }
        if (c == '\n')
            ++pos_;
        SetLineEndOpen(false);
    }
}

const char* LineReader::FindLineEnd(const char* begin, std::size_t avail) const {
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', avail));
    if (!impl_->chunkHasCr)
        return lf;
    const std::size_t beforeLf = lf != nullptr ? static_cast<std::size_t>(lf - begin) : avail;
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', beforeLf));
    return cr != nullptr ? cr : lf;
}

bool LineReader::NextLineInChunks(std::string_view& line) {
    line = {};
    Impl& r = *impl_;
    if (r.file == nullptr)
        return false;
    SkipRestOfLineEnd();
    if (pos_ == len_ && !Refill())
        return false;
    char* begin = chunk_ + pos_;
    if (const char* end = FindLineEnd(begin, len_ - pos_)) {
        // Within one chunk a line is never longer than the longest line.
        const auto upToEnd = static_cast<std::size_t>(end - begin);
        // A CR line end reads as LF; the CRs and LF after it are passed from the next position on.
        SetLineEndOpen(*end == '\r');
        begin[upToEnd] = '\n';
        pos_ += upToEnd + 1;
        line = std::string_view(begin, upToEnd + 1);
        if (!r.chunkHasNul)
            return true;
    } else {
        GatherAcrossChunks();
        line = r.spare;
    }
    if (const void* nul = std::memchr(line.data(), '\0', line.size()))
        line =
            line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
    return true;
}

void LineReader::GatherAcrossChunks() {
    std::string& spare = impl_->spare;
    spare.clear();
    bool ended = false;
    while (!ended) {
        if (pos_ == len_ && !Refill())
            return;
        const char* begin = chunk_ + pos_;
        const std::size_t avail = len_ - pos_;
        const char* end = FindLineEnd(begin, avail);
        const std::size_t upToEnd = end != nullptr ? static_cast<std::size_t>(end - begin) : avail;
        // Past the longest line the bytes are skipped, not kept for another line.
        spare.append(begin, std::min(upToEnd, kLongestLine - std::min(spare.size(), kLongestLine)));
        ended = end != nullptr;
        pos_ += upToEnd + (ended ? 1 : 0);
        SetLineEndOpen(ended && *end == '\r');
    }
    spare += '\n';
}

}  // namespace kgl
