#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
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
        // However many CRs stand before a LF, they are one line end with it; a lone CR is no
        // line end but a space, so that no value keeps a CR and no sender starts a line with one.
        {"CR CR LF", "a\r\r\n", M::Text, {"a\n"}},
        {"CR CR CR LF, then a line", "a\r\r\r\nb\n", M::Text, {"a\n", "b\n"}},
        {"lone CR is a space", "a\rb\n\r", M::Text, {"a b\n", ""}},
        {"a run of lone CRs", "a\r\rb", M::Text, {"a  b"}},
        {"CR LF CR LF is an empty line", "a\r\n\r\nb", M::Text, {"a\n", "\n", "b"}},
        {"mixed endings", "a\nb\r\nc\rd\r\r\ne", M::Text, {"a\n", "b\n", "c d\n", "e"}},
        {"CRs at the end of the file", "a\r\r", M::Text, {"a"}},
        // A value holding CR and "=" stays one line: no record line of its own, no empty key.
        {"no line injected through a CR", "city=X\r=777\rid=9\n", M::Text, {"city=X =777 id=9\n"}},
        {"lone CR in binary mode stays", "a\rb\n", M::Binary, {"a\rb\n"}},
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

// The lines of a whole text, computed directly: a line ends at LF; the CRs before its LF (or
// the text's end) are dropped, any other CR is a space; each line is kept up to the longest line.
Lines ExpectedTextLines(const std::string& bytes) {
    Lines lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find('\n', pos);
        const std::size_t stop = end == std::string::npos ? bytes.size() : end;
        std::string line = bytes.substr(pos, std::min(stop - pos, kLongestLine));
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::replace(line.begin(), line.end(), '\r', ' ');
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        lines.back() += '\n';
        pos = end + 1;
    }
    return lines;
}

TEST(LineReaderTest, LineEndsAcrossTheReadBufferReadAsOneLf) {
    // Place each kind of line end on every offset around the reader's buffer size and its
    // multiples.
    for (const char* lineEnd : {"\r\n", "\r\r\n", "\r", "\r\r\r\r\n"}) {
        for (std::size_t lead : {65533u, 65534u, 65535u, 65536u, 131071u}) {
            std::string bytes;
            for (std::size_t i = 0; bytes.size() < lead; ++i) {
                bytes += std::string(i % 700, 'a' + static_cast<char>(i % 26)) + lineEnd;
            }
            bytes.resize(lead);
            bytes += lineEnd + std::string("end") + lineEnd;
            test::TempDir dir;
            test::WriteBytes(dir / "f", bytes);
            EXPECT_EQ(ReadAll(dir / "f", LineReader::Mode::Text), ExpectedTextLines(bytes)) << lead;
        }
    }
}

// A CR as the last byte of a read block belongs to the line end only when a LF follows it in the
// next block.
TEST(LineReaderTest, CrAtTheBlockBoundaryIsALineEndOnlyBeforeALf) {
    for (std::size_t block : {65536u, 131072u}) {
        for (const char* tail : {"", "x", "\n", "x\n", "\r\n", "\rx"}) {
            const std::string bytes = std::string(block - 1, 'a') + "\r" + tail;
            test::TempDir dir;
            test::WriteBytes(dir / "f", bytes);
            EXPECT_EQ(ReadAll(dir / "f", LineReader::Mode::Text), ExpectedTextLines(bytes))
                << block << " + " << tail;
        }
    }
}

// A line read in place and one gathered across the buffer's edge follow the same rules: a NUL
// ends the text wherever it lies, a lone CR is a space, and the lines after it are whole.
TEST(LineReaderTest, LinesAcrossTheBufferEdgeReadAsLinesWithin) {
    for (std::size_t lead : {65530u, 65535u, 65536u, 65540u}) {
        for (const std::string& tail : {std::string("x\0yz\rk=1\n", 10), std::string("x\ry\nz"),
                                        std::string("\0\n\0k\r\n")}) {
            const std::string bytes = std::string(lead - 2, 'a') + "\n" + "bb" + tail + "\nlast";
            test::TempDir dir;
            test::WriteBytes(dir / "f", bytes);
            Lines expected = ExpectedTextLines(bytes);
            for (std::string& line : expected)
                line.resize(std::min(line.find('\0'), line.size()));
            EXPECT_EQ(ReadAll(dir / "f", LineReader::Mode::Text), expected) << lead;
        }
    }
}

// Views and copies come from one reader in turn: each call takes the next line.
TEST(LineReaderTest, ViewsAndCopiesTakeLinesInTurn) {
    test::TempDir dir;
    test::WriteBytes(dir / "f", "a\r\nb\nc\nd");
    LineReader reader(dir / "f", LineReader::Mode::Text);
    std::string_view view;
    std::string copy;
    ASSERT_TRUE(reader.NextLine(view));
    EXPECT_EQ(view, "a\n");
    ASSERT_TRUE(reader.ReadLine(copy));
    EXPECT_EQ(copy, "b\n");
    ASSERT_TRUE(reader.NextLine(view));
    EXPECT_EQ(view, "c\n");
    ASSERT_TRUE(reader.NextLine(view));
    EXPECT_EQ(view, "d");
    EXPECT_FALSE(reader.NextLine(view));
    EXPECT_TRUE(view.empty());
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
