#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/KeyValue.h"
#include "core/store/RecordKeyMatcher.h"

namespace kgl {
namespace {

const char* const kAdNames[] = {"id",
                                "card_id",
                                "pl",
                                "read",
                                "date_from",
                                "date_to",
                                "country_from",
                                "country_to",
                                "city_from",
                                "city_to",
                                "type",
                                "length",
                                "capacity",
                                "tons",
                                "body",
                                "adr",
                                "ocp",
                                "date_add",
                                "date_download",
                                "prize",
                                "num_of_z",
                                "num_of_r",
                                "login",
                                "comment",
                                "state_from",
                                "state_to",
                                "author_name",
                                "author_street",
                                "author_fax",
                                "author_mobile",
                                "koniec"};
const char* const kMessageNames[] = {"id", "title",      "text",          "from",
                                     "to", "write_date", "download_date", "koniec"};

struct TokenCase {
    std::string src;
    char separator;
    std::string token;
    int next;
};

TEST(GetTokenTest, CopiesUpToSeparatorAndReturnsIndexAfterIt) {
    const TokenCase cases[] = {
        {"abc=def", '=', "abc", 4}, {"abc", '=', "abc", -1}, {"", '=', "", -1},
        {"=x", '=', "", 1},         {"a\nb", '\n', "a", 2},  {"a=b=c", '=', "a", 2},
    };
    for (const TokenCase& c : cases) {
        char dst[kLineBuffer] = "garbage";
        EXPECT_EQ(GetToken(c.src.c_str(), c.separator, dst), c.next) << c.src;
        EXPECT_EQ(std::string(dst), c.token) << c.src;
    }
}

TEST(GetTokenTest, NullDestinationOnlyFindsTheSeparator) {
    EXPECT_EQ(GetToken("key=value", '=', nullptr), 4);
}

TEST(GetTokenTest, NeverWritesBeyondTheDestination) {
    char dst[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetToken("abcdefgh=1", '=', dst, sizeof dst), 9);
    EXPECT_EQ(std::string(dst), "abc");
}

struct SplitCase {
    std::string line;
    std::string key;
    std::string value;
    int result;
};

TEST(SplitKeyValueTest, CutsAtFirstSeparatorAndLineFeed) {
    const SplitCase cases[] = {
        {"id=5\n", "id", "5", 0},
        {"a=b=c\n", "a", "b=c", 0},  // the value keeps every further "="
        {"=5\n", "", "5", 0},        // empty key
        {"key=\n", "key", "", 0},
        {"key=tail", "key", "tail", 0},  // no line feed: the value runs to the end
        {"advs\n", "advs\n", "", -1},    // no separator: the key keeps the line feed
        {"advs", "advs", "", -1},
        {"", "", "", -1},
    };
    for (const SplitCase& c : cases) {
        char key[kLineBuffer] = "old";
        char value[kLineBuffer] = "old";
        EXPECT_EQ(SplitKeyValue(c.line.c_str(), key, value, '='), c.result) << c.line;
        EXPECT_EQ(std::string(key), c.key) << c.line;
        EXPECT_EQ(std::string(value), c.value) << c.line;

        const KeyValueView view = SplitKeyValue(std::string_view(c.line), '=');
        EXPECT_EQ(view.key, c.key) << c.line;
        EXPECT_EQ(view.value, c.value) << c.line;
    }
}

// The search a word at a time finds what a byte-by-byte one finds: the byte at every place of
// texts longer and shorter than a word, its neighbours in value and bytes with the high bit set
// around it, or no such byte at all.
TEST(FindByteTest, FindsTheFirstAsAScanWould) {
    for (const char byte : {'=', '\0', '\n', '\xff'}) {
        for (std::size_t size = 0; size <= 20; ++size) {
            std::string text(size, '\x80');
            for (std::size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>(i % 2 == 0 ? byte + 1 : byte - 1);
            EXPECT_EQ(FindByte(text, byte), size) << "none in " << size;
            for (std::size_t at = 0; at < size; ++at) {
                std::string with = text;
                with[at] = byte;
                if (at + 3 < size)
                    with[at + 3] = byte;  // a later one is not the first
                EXPECT_EQ(FindByte(with, byte), at) << size << " at " << at;
            }
        }
    }
}

struct CompareCase {
    std::string a;
    std::string b;
    int result;
};

TEST(ComparePrefixTest, ComparesSignedBytesOverTheSecondLength) {
    const CompareCase cases[] = {
        {"20261216120000", "20261216000000", 1},
        {"20261216000000", "20261216000000", 0},
        {"20261216000000123", "20261216000000", 0},  // only b's length counts
        {"2026121", "20261216000000", -1},           // a ends first: its NUL is below a digit
        {"", "20261216000000", -1},
        {"anything", "", 0},  // an empty b equals everything
        {"20261215999999", "20261216000000", -1},
        {"a", "a\x80", 1},  // NUL is above a negative byte
        {"\x80", "a", -1},  // bytes 0x80..0xFF are below ASCII
        {"\xff", "\x80", 1},
        {"abc", "ab", 0},
        {"ab", "abc", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(ComparePrefix(c.a.c_str(), c.b.c_str()), c.result) << c.a << " vs " << c.b;
    }
}

struct MatchCase {
    std::string key;
    std::string expected;  // "" for no match
};

std::string MatchedName(const std::string& key, std::span<const char* const> names) {
    const int i = MatchRecordKey(key.c_str(), names);
    return i < 0 ? "" : names[static_cast<std::size_t>(i)];
}

TEST(MatchRecordKeyTest, SelectsFirstNameThatContainsTheKey) {
    const MatchCase adCases[] = {
        {"id", "id"},
        {"card_id", "card_id"},
        {"card", "card_id"},
        {"date", "date_from"},
        {"", ""},  // an empty key names nothing, not the first name
        {"kon", "koniec"},
        {"to", "date_to"},
        {"zzz", ""},
        {"advs\n", ""},
        {"author_mobile", "author_mobile"},
        {"Id", ""},  // case matters
    };
    for (const MatchCase& c : adCases)
        EXPECT_EQ(MatchedName(c.key, kAdNames), c.expected) << c.key;

    const MatchCase messageCases[] = {{"to", "to"}, {"t", "title"}, {"kon", "koniec"}};
    for (const MatchCase& c : messageCases) {
        EXPECT_EQ(MatchedName(c.key, kMessageNames), c.expected) << c.key;
    }
}

// The table's probe must give every key what the scan gives it: whole names, the parts of names
// the rule finds inside others, and keys no name holds.
TEST(RecordKeyMatcherTest, AgreesWithTheRecordRule) {
    constexpr std::array<const char*, std::size(kAdNames)> adNames = std::to_array(kAdNames);
    constexpr RecordKeyMatcher matchAd(adNames);
    std::vector<std::string> keys = {"", "x", "id\n", "Id", "koniec=1", "date_fromx", "zzz"};
    for (std::string_view name : adNames) {
        for (std::size_t from = 0; from < name.size(); ++from) {
            for (std::size_t length = 1; from + length <= name.size(); ++length)
                keys.emplace_back(name.substr(from, length));
        }
    }
    for (const std::string& key : keys)
        EXPECT_EQ(matchAd(key), MatchRecordKey(key, adNames)) << key;

    // A repeated name keeps its first place; an empty name matches every key.
    constexpr std::array<const char*, 4> odd = {"ab", "cd", "ab", ""};
    constexpr RecordKeyMatcher matchOdd(odd);
    for (const char* key : {"ab", "cd", "b", "", "zz"})
        EXPECT_EQ(matchOdd(key), MatchRecordKey(key, odd)) << key;
}

// A line tried first as the one written after the line before must come out as the split at "="
// and the rule give it, whatever line comes before.
TEST(RecordKeyMatcherTest, LineAfterAnyOtherMatchesAsSplitAndRule) {
    constexpr std::array<const char*, 5> names = {"id", "card_id", "from", "a=b", "koniec"};
    constexpr std::array<const char*, 5> written = {"from", "a=b", "card_id", "id", "koniec"};
    constexpr RecordKeyMatcher match(names, written);
    const std::string_view lines[] = {
        "id=7\n", "card_id=3\n", "from=Kraków\n", "from==x\n", "from=\n",
        "from=",  "from",        "fro=1\n",       "fromm=1\n", "a=b=c\n",
        "a=\n",   "id",          "koniec\n",      "koniec=\n", "=x\n",
        "",       "\n",          "car=1\n",       "iD=1\n",
    };
    for (const std::string_view line : lines) {
        const KeyValueView split = SplitKeyValue(line, '=');
        for (int previous = -1; previous < static_cast<int>(names.size()); ++previous) {
            const auto [field, value] = match.MatchLine(line, previous);
            EXPECT_EQ(field, MatchRecordKey(split.key, names)) << line << " after " << previous;
            EXPECT_EQ(value, split.value) << line << " after " << previous;
        }
    }
}

TEST(ContainsWordTest, FindsTheWordAnywhere) {
    EXPECT_TRUE(ContainsWord("advs", "advs"));
    EXPECT_TRUE(ContainsWord("xxadvs\n", "advs"));
    EXPECT_TRUE(ContainsWord("  [country] ", "[country]"));
    EXPECT_FALSE(ContainsWord("adv", "advs"));
    EXPECT_FALSE(ContainsWord("ADVS", "advs"));
}

TEST(ToIntTest, FollowsAtoiAndSaturates) {
    const std::pair<std::string, int32_t> cases[] = {
        {"42", 42},
        {"  -7x", -7},
        {"+3", 3},
        {"\t\n\v\f\r 12", 12},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
        {"99999999999999999999999999999", INT32_MAX},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ToInt(text.c_str()), value) << text;
        // A view ends where it ends, whatever follows it in memory.
        const std::string followed = text + "99";
        EXPECT_EQ(ToInt(std::string_view(followed).substr(0, text.size())), value) << text;
    }
}

TEST(CopyFieldTest, CutsAtCapacityLessOne) {
    char field[5];
    CopyField(field, "abcdefgh");
    EXPECT_EQ(std::string(field), "abcd");
    CopyField(field, "ab");
    EXPECT_EQ(std::string(field), "ab");
    CopyField(field, "");
    EXPECT_EQ(std::string(field), "");
    CopyField(field, std::string_view("a\0bc", 4));
    EXPECT_EQ(std::string(field), "a");
}

}  // namespace
}  // namespace kgl
