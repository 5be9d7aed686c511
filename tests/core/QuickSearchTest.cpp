/*
 * Tests the quick search over the ad list. SearchWords splits typed UTF-8 text into words, and
 * SearchIndex, rebuilt from an AdStore, answers with one flag per stored record. Found turns those
 * flags into ids in store order. The fixture merges three routes and rebuilds the index once. The
 * tests check case and accent folding, the rule that every word must occur within a single field,
 * the narrowing rule for typing on, a memory bound, agreement with a plain field-by-field search,
 * and an index left behind its store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/adlist/SearchIndex.h"
#include "core/adlist/SearchText.h"
#include "core/store/AdStore.h"
#include "core/store/Adv.h"
#include "core/store/KeyValue.h"

namespace kgl {
namespace {

// Only the fields a test varies; remarks is a std::string so tests can build long ones.
struct Route {
    int id;
    const char* from;  // Windows-1250
    const char* to;
    const char* body;
    const char* login;
    std::string remarks;
};

// Country, state and type are the same for every ad, so a search for one of them matches all three
// fixture routes; state_to stays empty.
ADV MakeAd(const Route& route) {
    ADV ad{};
    ad.id = route.id;
    CopyField(ad.country_from, "Polska");
    CopyField(ad.country_to, "Polska");
    CopyField(ad.city_from, route.from);
    CopyField(ad.city_to, route.to);
    CopyField(ad.state_from, "mazowieckie");
    CopyField(ad.type, "Naczepa");
    CopyField(ad.body, route.body);
    CopyField(ad.login, route.login);
    CopyField(ad.comment, route.remarks);
    return ad;
}

// found is read by store position; the ids come out in store order, which is the order every
// expected list uses.
std::vector<int> Found(const AdStore& ads, const SearchIndex& index, const std::string& text) {
    const std::vector<char> found = index.Find(ads, SearchWords(text));
    std::vector<int> ids;
    for (int i = 0; i < ads.ads_count(); ++i) {
        if (found[std::size_t(i)])
            ids.push_back(ads[i].id);
    }
    return ids;
}

class QuickSearch : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Route& route : {
                 Route{1234,
                       "\xA3\xF3"
                       "d\x9F",
                       "Zielona G\xF3ra", "Ch\xB3odnia", "trans-pol",
                       "Pilne, \xB3"
                       "adunek paletowy"},
                 Route{98765, "Warszawa", "Krak\xF3w", "Ruchoma pod\xB3oga", "kowalski",
                       "Konstantynopolita\xF1"
                       "czykowianeczka"},
                 Route{7, "Gda\xF1sk",
                       "\xA3\xF3"
                       "d\x9F",
                       "Plandeka", "nowak", "Tylko ADR"},
             })
            ads.Merge(MakeAd(route));
        // The index covers only what the store holds at this call; the last test shows that a
        // later merge is not found.
        index.Rebuild(ads);
    }
    AdStore ads;
    SearchIndex index;
};

TEST_F(QuickSearch, FindsAdsHoldingEveryWordWhateverTheCaseAndMarks) {
    // Ids are searched as text: "9876" matches 98765 as a part of it, and "7" matches both 98765
    // and 7.
    const struct {
        const char* typed;  // UTF-8, as the search field gives it
        std::vector<int> ids;
    } cases[] = {
        {"lodz", {1234, 7}},
        {"ŁÓDŹ", {1234, 7}},
        {"Łódź", {1234, 7}},
        {"zielona gora", {1234}},
        {"  GORA   zielona ", {1234}},  // any order, any spacing
        {"łódź gdańsk", {7}},
        {"lodz warszawa", {}},  // every word must occur
        {"1234", {1234}},
        {"9876", {98765}},
        {"7", {98765, 7}},
        {"konstantynopolitanczykowianeczka", {98765}},  // longer than one compared block
        {"podloga", {98765}},
        {"CHŁODNIA", {1234}},
        {"paletowy", {1234}},  // remarks
        {"TRANS-POL", {1234}},
        {"naczepa mazowieckie", {1234, 98765, 7}},
        {"adr", {7}},  // remarks only: the ADR field itself is not searched
        {"", {1234, 98765, 7}},
        {"Berlin", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(ads, index, c.typed), c.ids) << c.typed;
}

TEST_F(QuickSearch, AWordNeverSpansTwoFields) {
    // "Krak\xF3w" is followed by the next field; "krakow\nmazowieckie" must not be one text.
    EXPECT_EQ(Found(ads, index, "krakowmazowieckie"), std::vector<int>{});
    // The newline splits the text into two words, each found in its own field, so this matches
    // where the joined word did not.
    EXPECT_EQ(Found(ads, index, "krakow\nmazowieckie"), std::vector<int>{98765});
}

// A new text narrows the old one when each old word lies inside some new word; then every ad
// matching the new text also matched the old one, as "a b" to "ab" shows.
TEST(QuickSearchWords, TypingOnNarrowsThePreviousResult) {
    const struct {
        const char* before;
        const char* after;
        bool narrows;
    } cases[] = {
        {"lod", "lodz", true},
        {"lodz", "lod", false},
        {"zielona", "zielona gora", true},
        {"zielona gora", "zielona", false},
        {"a b", "ab", true},
        {"", "cokolwiek", true},
        {"lodz", "ŁÓDŹ", true},
        {"gora", "zielona", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchWords(c.after).Narrows(SearchWords(c.before)), c.narrows)
            << c.before << " -> " << c.after;
}

TEST(QuickSearchIndex, StaysWithinAFifthOfTheStoreAndStillSearchesLongRemarks) {
    AdStore ads;
    const std::string longRemarks = std::string(1400, 'x') +
                                    " Wy\xB3\xB9"
                                    "cznie \xA3\xF3"
                                    "d\x9F";
    for (int id = 1; id <= 50; ++id)
        ads.Merge(MakeAd({id, "Opole", "Nysa", "Silos", "jan", longRemarks}));
    SearchIndex index;
    index.Rebuild(ads);
    // Fifty records with 1400-byte remarks, and the index must take at most a fifth of their size.
    EXPECT_LE(index.MemoryBytes(), 50 * sizeof(ADV) / 5);
    // Both words come after 1400 bytes of x, so the index has to find text that far into the
    // remarks.
    EXPECT_EQ(Found(ads, index, "wylacznie lodz").size(), 50u);
    EXPECT_EQ(Found(ads, index, "wylacznie krakow").size(), 0u);
}

// The index's answer against a plain search of each field, over texts of a few letters so that
// words meet many partial matches, with remarks both indexed and left out of the index.
TEST(QuickSearchIndex, FindsWhatAFieldByFieldSearchFinds) {
    // A fixed seed makes every run search the same texts.
    std::mt19937 random(1712);
    // Random length up to most, drawn from eight bytes including two non-ASCII letters, a space
    // and a hyphen, so short words meet many partial matches.
    const auto text = [&](std::size_t most) {
        std::string out(random() % (most + 1), ' ');
        for (char& c : out)
            c = "abAB\xA5\xB9 -"[random() % 8];
        return out;
    };
    AdStore ads;
    for (int id = 1; id <= 300; ++id) {
        // Every fourth ad gets 1400 b bytes before its random remarks, so both lengths of remarks
        // are compared.
        const std::string remarks = id % 4 == 0 ? std::string(1400, 'b') + text(40) : text(40);
        const std::string from = text(8), to = text(8), body = text(8), login = text(8);
        ads.Merge(MakeAd({id, from.c_str(), to.c_str(), body.c_str(), login.c_str(), remarks}));
    }
    SearchIndex index;
    index.Rebuild(ads);
    // The reference search folds each field as the index does and looks for the word in it; the id
    // is searched as its decimal text.
    const auto holds = [](const ADV& ad, const std::string& word) {
        const std::string id = std::to_string(ad.id);
        for (std::string_view field :
             {FieldText(ad.country_from), FieldText(ad.state_from), FieldText(ad.city_from),
              FieldText(ad.country_to), FieldText(ad.state_to), FieldText(ad.city_to),
              FieldText(ad.type), FieldText(ad.body), FieldText(ad.login), std::string_view(id),
              FieldText(ad.comment)}) {
            std::string folded;
            FoldSearchText(field, folded);
            if (folded.find(word) != std::string::npos)
                return true;
        }
        return false;
    };
    for (int round = 0; round < 200; ++round) {
        // One word, or two in every third round.
        const std::string typed = text(5) + (round % 3 == 0 ? " " + text(3) : "");
        const SearchWords words(typed);
        std::vector<int> expected;
        for (const ADV& ad : ads.records()) {
            if (std::ranges::all_of(words.words(),
                                    [&](const std::string& w) { return holds(ad, w); }))
                expected.push_back(ad.id);
        }
        EXPECT_EQ(Found(ads, index, typed), expected) << "\"" << typed << "\"";
    }
}

// The index was rebuilt while the store was empty, so after the merge even empty text finds
// nothing until Rebuild is called again.
TEST(QuickSearchIndex, AnIndexBehindTheStoreFindsNothingBeyondIt) {
    AdStore ads;
    SearchIndex index;
    index.Rebuild(ads);
    ads.Merge(MakeAd({1, "Opole", "Nysa", "Silos", "jan", ""}));
    EXPECT_EQ(Found(ads, index, "opole"), std::vector<int>{});
    EXPECT_EQ(Found(ads, index, ""), std::vector<int>{});
}

}  // namespace
}  // namespace kgl
