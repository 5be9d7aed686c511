/*
 * Checks the company-profile scripts. A profile edited with Windows-1250 text must come back from
 * company.php with the same bytes and in a fixed key order. An unknown account or a wrong password
 * must neither read nor change a profile. Lines splits a key=value reply into ordered pairs so the
 * tests can check both order and values.
 */
#include "SandboxFixture.h"

#include "core/store/Cp1250.h"

namespace kgl::sandbox::test {
namespace {

using CompanyTest = SandboxTest;

// This is the order company.php lists profile fields in; card is listed even though the edit sends
// no card.
const std::vector<std::string> kProfileKeys = {
    "fullname", "shortname", "contact", "phone",  "country", "state", "mobile", "zipcode",
    "fax",      "city",      "email",   "street", "www",     "nip",   "card"};

std::vector<std::pair<std::string, std::string>> Lines(const std::string& reply) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(reply);
    std::string line;
    while (std::getline(in, line)) {
        // For a line without '=', eq is npos, so the whole line becomes the key, and eq + 1 wraps
        // to 0, which repeats the line as the value.
        const auto eq = line.find('=');
        lines.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return lines;
}

TEST_F(CompanyTest, EditedProfileComesBackWithItsBytes) {
    const std::string street = Utf8ToCp1250("ul. Źródlana 5\r\nlokal 2");
    // The street's CR LF must come back as |BR|, and an empty contact must stay empty.
    EXPECT_EQ(Script("edit.company.php?" + QueryOf({{"login", "demo"},
                                                    {"password", "demo"},
                                                    {"fullname", Utf8ToCp1250("Żółw Sp. z o.o.")},
                                                    {"shortname", "Zolw"},
                                                    {"contact", ""},
                                                    {"phone", "1"},
                                                    {"country", "Polska"},
                                                    {"state", Utf8ToCp1250("śląskie")},
                                                    {"mobile", "2"},
                                                    {"zipcode", "40-001"},
                                                    {"fax", "3"},
                                                    {"city", "Katowice"},
                                                    {"email", "a@b.pl"},
                                                    {"street", street},
                                                    {"www", "x"},
                                                    {"nip", "123"}})),
              "OK\n");
    const auto lines = Lines(Script("company.php?login=demo"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines) {
        keys.push_back(key);
    }
    // Because the keys match kProfileKeys in order, values can be indexed by position: 0 is
    // fullname, 2 contact, 5 state and 11 street.
    EXPECT_EQ(keys, kProfileKeys);
    EXPECT_EQ(lines[0].second, Utf8ToCp1250("Żółw Sp. z o.o."));
    EXPECT_EQ(lines[2].second, "");
    EXPECT_EQ(lines[5].second, Utf8ToCp1250("śląskie"));
    EXPECT_EQ(lines[11].second, Utf8ToCp1250("ul. Źródlana 5|BR|lokal 2"));
}

TEST_F(CompanyTest, UnknownAccountAndWrongPassword) {
    EXPECT_EQ(Script("company.php?login=nikt"), "error=1\n");
    // A missing login is answered the same way as an unknown one.
    EXPECT_EQ(Script("company.php"), "error=1\n");
    const std::string before = Script("company.php?login=spedytor");
    EXPECT_EQ(
        Script("edit.company.php?" +
               QueryOf({{"login", "spedytor"}, {"password", "zle"}, {"fullname", "Przejete"}})),
        "WRONG_PW\n");
    // The profile after the refused edit must equal the one before, byte for byte.
    EXPECT_EQ(Script("company.php?login=spedytor"), before);
}

}  // namespace
}  // namespace kgl::sandbox::test
