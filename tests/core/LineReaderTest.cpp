#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/LineReader.h"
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
    const std::string longest(kLongestLine, 'x');
    const std::string x5000(5000, 'x');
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
        {"a message text is one line",
         "text=" + x5000 + "\nk=1\n",
         M::Text,
         {"text=" + x5000 + "\n", "k=1\n"}},
        {"the longest line whole", longest + "\nk=1\n", M::Text, {longest + "\n", "k=1\n"}},
        // What lies beyond the longest line is dropped, never read as a line of its own.
        {"past the longest line", longest + "k=1=ID\nid=2\n", M::Text, {longest + "\n", "id=2\n"}},
        {"past the longest line at the end", longest + "k=1", M::Text, {longest}},
        {"CR LF at the end of a long line", x5000 + "\r\n", M::Text, {x5000 + "\n"}},
        {"NUL ends the text", std::string("ab\0cd\nef\n", 9), M::Text, {"ab", "ef\n"}},
        {"NUL only line", std::string("\0\0\nz", 4), M::Text, {"", "z"}},
    };
    for (const LinesCase& c : cases) {
        test::TempDir dir;
        test::WriteBytes(dir / "f", c.bytes);
        EXPECT_EQ(ReadAll(dir / "f", c.mode), c.expected) << c.name;
    }
}

// The lines of a whole text, computed directly: CR LF to LF, then cut at LF, each kept up to the
// longest line.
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
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string::npos ? text.size() : lf;
        lines.push_back(text.substr(pos, std::min(end - pos, kLongestLine)));
        if (lf != std::string::npos)
            lines.back() += '\n';
        pos = end + 1;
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

// A lone CR as the last byte of a read block belongs to its line like any other byte.
TEST(LineReaderTest, LoneCrAtTheBlockBoundaryStaysInItsLine) {
    for (std::size_t block : {65536u, 131072u}) {
        for (const char* tail : {"", "x", "\n", "x\n"}) {
            const std::string bytes = std::string(block - 1, 'a') + "\r" + tail;
            test::TempDir dir;
            test::WriteBytes(dir / "f", bytes);
            EXPECT_EQ(ReadAll(dir / "f", LineReader::Mode::Text), ExpectedTextLines(bytes))
                << block << " + " << tail;
        }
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
