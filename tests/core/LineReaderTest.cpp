#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/LineReader.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

using Lines = std::vector<std::string>;

Lines ReadAll(const std::filesystem::path& file, LineReader::Mode mode) {
    LineReader reader(file, mode);
    EXPECT_TRUE(reader.IsOpen());
    Lines lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_FALSE(reader.ReadLine(line));  // the end stays the end
    return lines;
}

struct LinesCase {
    const char* name;
    std::string bytes;
    LineReader::Mode mode;
    Lines expected;
};

TEST(LineReaderTest, YieldsTheLinesACReaderSees) {
    const std::string x1500(1500, 'x');
    const std::string x1023(1023, 'x');
    const std::string x1022(1022, 'x');
    using M = LineReader::Mode;
    const LinesCase cases[] = {
        {"empty file", "", M::Text, {}},
        {"plain", "a=1\nb=2\n", M::Text, {"a=1\n", "b=2\n"}},
        {"no final line feed", "a\nb", M::Text, {"a\n", "b"}},
        {"CR LF in text mode", "a\r\nb\r\n", M::Text, {"a\n", "b\n"}},
        {"CR LF in binary mode", "a\r\nb\r\n", M::Binary, {"a\r\n", "b\r\n"}},
        {"lone CR stays", "a\rb\n\r", M::Text, {"a\rb\n", "\r"}},
        {"CR CR LF", "a\r\r\n", M::Text, {"a\r\n"}},
        {"empty lines", "\n\n", M::Text, {"\n", "\n"}},
        {"long line is cut at 1023", x1500 + "\n", M::Text, {x1023, std::string(477, 'x') + "\n"}},
        {"1023 bytes and LF", x1023 + "\n", M::Text, {x1023, "\n"}},
        {"1022 bytes and LF", x1022 + "\n", M::Text, {x1022 + "\n"}},
        {"CR LF counts as one byte", x1022 + "\r\n", M::Text, {x1022 + "\n"}},
        {"NUL ends the text", std::string("ab\0cd\nef\n", 9), M::Text, {"ab", "ef\n"}},
        {"NUL only line", std::string("\0\0\nz", 4), M::Text, {"", "z"}},
    };
    for (const LinesCase& c : cases) {
        test::TempDir dir;
        test::WriteBytes(dir / "f", c.bytes);
        EXPECT_EQ(ReadAll(dir / "f", c.mode), c.expected) << c.name;
    }
}

// The lines of a whole text, computed directly: CR LF to LF, then cut at LF or 1023 bytes.
Lines ExpectedTextLines(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    Lines lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = std::min(text.size(), pos + 1023);
        const std::size_t lf = text.find('\n', pos);
        if (lf != std::string::npos && lf < end)
            end = lf + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

TEST(LineReaderTest, CrLfAcrossTheReadBufferReadsAsLf) {
    // Place a CR LF pair on every offset around the reader's buffer size and its multiples.
    for (std::size_t lead : {65534u, 65535u, 65536u, 131071u}) {
        std::string bytes;
        for (std::size_t i = 0; bytes.size() < lead; ++i) {
            bytes += std::string(i % 700, 'a' + static_cast<char>(i % 26)) + "\r\n";
        }
        bytes.resize(lead);
        bytes += "\r\nend\r\n";
        test::TempDir dir;
        test::WriteBytes(dir / "f", bytes);
        EXPECT_EQ(ReadAll(dir / "f", LineReader::Mode::Text), ExpectedTextLines(bytes)) << lead;
    }
}

TEST(LineReaderTest, MissingFileOrDirectoryDoesNotOpen) {
    test::TempDir dir;
    std::string line;
    LineReader missing(dir / "none", LineReader::Mode::Text);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.ReadLine(line));
    LineReader directory(dir.path(), LineReader::Mode::Text);
    EXPECT_FALSE(directory.IsOpen());
}

}  // namespace
}  // namespace kgl
