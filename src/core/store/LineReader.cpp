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
    // A CR that ended the previous chunk: it is dropped if the next chunk begins with LF.
    bool pendingCr = false;

    // Fills the buffer anew; false only at the end of the file.
    bool Refill();
    // Drops every CR that is followed by LF within the buffer, compacting in place.
    void DropCrBeforeLf();
};

bool LineReader::Impl::Refill() {
    pos = 0;
    len = 0;
    for (;;) {
        std::size_t start = 0;
        if (pendingCr) {
            buffer[0] = '\r';
            start = 1;
            pendingCr = false;
        }
        const std::size_t got = std::fread(buffer.data() + start, 1, buffer.size() - start, file);
        len = start + got;
        if (len == 0)
            return false;
        if (!text)
            return true;
        if (got > 0 && buffer[len - 1] == '\r') {
            pendingCr = true;
            --len;
        }
        DropCrBeforeLf();
        // A chunk that held only the CR kept back for the next read is no end of the file.
        if (len > 0)
            return true;
    }
}

void LineReader::Impl::DropCrBeforeLf() {
    char* data = buffer.data();
    char* cr = static_cast<char*>(std::memchr(data, '\r', len));
    if (cr == nullptr)
        return;
    std::size_t out = static_cast<std::size_t>(cr - data);
    for (std::size_t in = out; in < len; ++in) {
        if (data[in] == '\r' && in + 1 < len && data[in + 1] == '\n')
            continue;
        data[out++] = data[in];
    }
    len = out;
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
    bool readAny = false;
    bool endedByLf = false;
    while (!endedByLf) {
        if (r.pos == r.len && !r.Refill())
            break;
        readAny = true;
        const char* begin = r.buffer.data() + r.pos;
        const std::size_t avail = r.len - r.pos;
        const void* lf = std::memchr(begin, '\n', avail);
        const std::size_t upToLf =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : avail;
        // Past the longest line the bytes are skipped, not kept for another line.
        line.append(begin, std::min(upToLf, kLongestLine - std::min(line.size(), kLongestLine)));
        endedByLf = lf != nullptr;
        r.pos += upToLf + (endedByLf ? 1 : 0);
    }
    if (!readAny)
        return false;
    if (endedByLf)
        line += '\n';
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        line.resize(nul);
    return true;
}

}  // namespace kgl
