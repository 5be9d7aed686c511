#include "core/store/LineReader.h"

#include <algorithm>
#include <vector>

#include "core/store/FileOpen.h"

namespace kgl {

namespace {
constexpr std::size_t kChunk = 64 * 1024;

// The length of a text line's bytes once the CRs of its line end are dropped, every other CR
// made a space in place.
std::size_t ClearCarriageReturns(char* text, std::size_t length) {
    while (length > 0 && text[length - 1] == '\r')
        --length;
    std::replace(text, text + length, '\r', ' ');
    return length;
}
}  // namespace

struct LineReader::Impl {
    std::FILE* file = nullptr;
    bool text = false;
    std::vector<char> buffer = std::vector<char>(kChunk);
    // Whether the chunk holds a CR at all (in text mode): most files have none, and their lines
    // need only the search for LF.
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
    plainChunk_ = !r.chunkHasCr && !r.chunkHasNul;
    return len_ > 0;
}

bool LineReader::NextLineInChunks(std::string_view& line) {
    line = {};
    Impl& r = *impl_;
    if (r.file == nullptr)
        return false;
    if (pos_ == len_ && !Refill())
        return false;
    char* begin = chunk_ + pos_;
    if (auto* end = static_cast<char*>(std::memchr(begin, '\n', len_ - pos_))) {
        // Within one chunk a line is never longer than the longest line.
        const auto upToEnd = static_cast<std::size_t>(end - begin);
        pos_ += upToEnd + 1;
        const std::size_t kept = r.chunkHasCr ? ClearCarriageReturns(begin, upToEnd) : upToEnd;
        begin[kept] = '\n';
        line = std::string_view(begin, kept + 1);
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
            break;
        const char* begin = chunk_ + pos_;
        const std::size_t avail = len_ - pos_;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', avail));
        const std::size_t upToEnd = end != nullptr ? static_cast<std::size_t>(end - begin) : avail;
        // Past the longest line the bytes are skipped, not kept for another line.
        spare.append(begin, std::min(upToEnd, kLongestLine - std::min(spare.size(), kLongestLine)));
        ended = end != nullptr;
        pos_ += upToEnd + (ended ? 1 : 0);
    }
    if (impl_->text)
        spare.resize(ClearCarriageReturns(spare.data(), spare.size()));
    if (ended)
        spare += '\n';
}

}  // namespace kgl
