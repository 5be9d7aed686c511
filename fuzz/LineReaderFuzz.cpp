// Any file read line by line, held to the plain definition of a line: a line ends at LF; in text
// mode the CRs right before its LF (or the file's end) belong to no line and any other CR reads
// as a space; keeps at most kLongestLine bytes and ends at its first NUL. A few leading bytes
// choose the mode and a run of filler placed first, so that the rest of the input meets the read
// buffer's edges and makes lines longer than any input could.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/store/LineReader.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> ExpectedLines(const std::string& bytes, bool text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find('\n', pos);
        const std::size_t stop = end == std::string::npos ? bytes.size() : end;
        std::string line = bytes.substr(pos, std::min(stop - pos, kgl::kLongestLine));
        if (text) {
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::replace(line.begin(), line.end(), '\r', ' ');
        }
        if (end != std::string::npos)
            line += '\n';
        line.resize(std::min(line.find('\0'), line.size()));
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    static const kgl::test::TempDir dir;
    const bool text = (data[0] & 1) != 0;
    const std::size_t filler = (std::size_t{data[1]} << 9 | std::size_t{data[2]} << 1) % 140000;
    std::string bytes(filler, (data[0] & 2) != 0 ? '\r' : 'a');
    bytes.append(reinterpret_cast<const char*>(data) + 3, size - 3);
    kgl::test::WriteBytes(dir / "f", bytes);

    kgl::LineReader reader(dir / "f",
                           text ? kgl::LineReader::Mode::Text : kgl::LineReader::Mode::Binary);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    if (lines != ExpectedLines(bytes, text))
        std::abort();
    return 0;
}
