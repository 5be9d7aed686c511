// Any file read line by line, held to the plain definition of a line: CR LF reads as LF in text
// mode, a line ends at LF, keeps at most kLongestLine bytes and ends at its first NUL. A few
// leading bytes choose the mode and a run of filler placed first, so that the rest of the input
// meets the read buffer's edges and makes lines longer than any input could.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/store/LineReader.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> ExpectedLines(const std::string& bytes, bool text) {
    std::string clean;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (text && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        clean += bytes[i];
    }
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < clean.size()) {
        const std::size_t lf = clean.find('\n', pos);
        const std::size_t end = lf == std::string::npos ? clean.size() : lf;
        std::string line = clean.substr(pos, std::min(end - pos, kgl::kLongestLine));
        if (lf != std::string::npos)
            line += '\n';
        line.resize(std::min(line.find('\0'), line.size()));
        lines.push_back(line);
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
