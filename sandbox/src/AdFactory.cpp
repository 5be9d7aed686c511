/*
 * Builds demo ads and messages from one seeded generator: towns and texts come from built-in demo
 * lists, while countries, states, types and bodies come from the client's dictionary values, so
 * the ads use its spellings. Every random choice goes through Uniform, so a seed and a call order
 * give the same ads. Texts are converted to Windows-1250 and cut to the stored widths.
 */
#include "AdFactory.h"

#include "DemoData.h"
#include "StampClock.h"
#include "Wire.h"
#include "core/store/Cp1250.h"

namespace kgl::sandbox {
namespace {

constexpr int64_t kDay = 86400;

// Lower case for the letters of Polish in Windows-1250 and ASCII.
std::string Fold(std::string text) {
    for (char& c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Capital letters in 0xC0 to 0xDE sit 0x20 below their lower case, as in ASCII; 0xD7 is
        // skipped because it is no letter.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            byte += 0x20;
        } else if (byte == 0xA5 || byte == 0xA3) {  // Ą Ł
            byte = byte == 0xA5 ? 0xB9 : 0xB3;
        } else if (byte == 0x8C || byte == 0x8F || byte == 0xAF) {  // Ś Ź Ż
            byte += 0x10;
        }
        c = static_cast<char>(byte);
    }
    return text;
}

}  // namespace

AdFactory::AdFactory(ComboValues combo, uint32_t seed) : combo_(std::move(combo)), rng_(seed) {
    // An empty list would leave Pick nothing to choose from, so if any of the four is empty all
    // four are replaced by the built-in values.
    if (combo_.countries.empty() || combo_.states.empty() || combo_.types.empty() ||
        combo_.bodies.empty()) {
        combo_ = BuiltInComboValues();
    }
}

int64_t AdFactory::Uniform(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(rng_);
}

std::string AdFactory::DictionaryValue(const std::vector<std::string>& entries,
                                       const char* utf8) const {
    // An exact match ignoring case wins over a substring: with entries "Polska Zachodnia" and
    // "Polska", the name Polska returns the second. With no match the converted name itself is
    // used.
    const std::string wanted = Fold(Utf8ToCp1250(utf8));
    for (const std::string& entry : entries) {
        if (Fold(entry) == wanted) {
            return entry;
        }
    }
    for (const std::string& entry : entries) {
        if (Fold(entry).find(wanted) != std::string::npos) {
            return entry;
        }
    }
    return Utf8ToCp1250(utf8);
}

Ad AdFactory::MakeAd(int64_t accountId, int64_t nowCivil) {
    Ad ad;
    ad.accountId = accountId;
    ad.pl = Uniform(0, 2) == 0 ? 'P' : 'L';

    // Truncates to midnight: nowCivil = 200000 gives today = 172800, the start of the third day.
    const int64_t today = nowCivil - nowCivil % kDay;
    const bool expired = Uniform(0, 19) == 0;
    // An expired ad starts 5 to 12 days back and lasts 1 to 3, so it ends before today; the rest
    // start within three days before or four after today.
    const int64_t start = expired ? today - Uniform(5, 12) * kDay : today + Uniform(-3, 4) * kDay;
    const int64_t length = expired ? Uniform(1, 3) * kDay : Uniform(5, 30) * kDay;
    ad.date_from = StampClock::Format(start + Uniform(6, 10) * 3600);
    ad.date_to = StampClock::Format(start + length + 17 * 3600);

    const std::string poland = DictionaryValue(combo_.countries, "Polska");
    const auto towns = PolishTowns();
    const Town& from = Pick(towns.data(), towns.size());
    ad.city_from = Utf8ToCp1250(from.name);
    ad.country_from = poland;
    ad.state_from = DictionaryValue(combo_.states, from.region);
    if (Uniform(0, 3) == 0) {
        const auto abroad = TownsAbroad();
        const Town& to = Pick(abroad.data(), abroad.size());
        ad.city_to = Utf8ToCp1250(to.name);
        ad.country_to = DictionaryValue(combo_.countries, to.region);
    } else {
        const Town& to = Pick(towns.data(), towns.size());
        ad.city_to = Utf8ToCp1250(to.name);
        ad.country_to = poland;
        ad.state_to = DictionaryValue(combo_.states, to.region);
    }
    ad.country_from = StoredText(ad.country_from, width::kCountry);
    ad.country_to = StoredText(ad.country_to, width::kCountry);
    ad.state_from = StoredText(ad.state_from, width::kState);
    ad.state_to = StoredText(ad.state_to, width::kState);

    ad.type = StoredText(Pick(combo_.types.data(), combo_.types.size()), width::kType);
    ad.body = StoredText(Pick(combo_.bodies.data(), combo_.bodies.size()), width::kBody);
    ad.tons = static_cast<int32_t>(Uniform(1, 24));
    ad.length = static_cast<int32_t>(Uniform(4, 14));
    ad.capacity = static_cast<int32_t>(Uniform(10, 120));
    ad.adr = Uniform(0, 9) == 0 ? "TAK" : "NIE";
    ad.ocp = Uniform(0, 1) == 0 ? "TAK" : "NIE";
    const auto prizes = DemoPrizes();
    ad.prize = ad.pl == 'L' ? Utf8ToCp1250(Pick(prizes.data(), prizes.size())) : std::string{};
    const auto comments = DemoComments();
    ad.comment = Utf8ToCp1250(Pick(comments.data(), comments.size()));
    ad.num_of_z = static_cast<int32_t>(Uniform(0, 60));
    ad.num_of_r = static_cast<int32_t>(Uniform(0, 6));
    // date_add falls up to two days before the earlier of now and the start, so it is never after
    // either.
    ad.date_add = StampClock::Format(std::min(nowCivil, start) - Uniform(0, 2 * kDay));
    return ad;
}

std::pair<std::string, std::string> AdFactory::MakeMessage() {
    const auto messages = DemoMessages();
    const DemoMessage& message = Pick(messages.data(), messages.size());
    return {Utf8ToCp1250(message.title), Utf8ToCp1250(message.text)};
}

}  // namespace kgl::sandbox
