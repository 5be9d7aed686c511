/*
 * Builds a benchmark data directory that comes out the same on every run for a given midnight: a
 * fixed-seed generator fills advertisement records from word tables, and every stamp is an offset
 * from that day. MakeStoredAds fills the store for advs.kgl, MakeBenchFilters builds the filter
 * list, and WriteBenchData writes both plus a download file and a settings file. The download
 * draws from its own generator with a separate seed, so its ads do not depend on how many draws
 * the stored ads used. Text is converted from UTF-8 before it is copied into the fixed-size record
 * fields.
 */
#include "BenchData.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <string_view>

#include "core/filters/FilterFile.h"
#include "core/platform/Prompter.h"
#include "core/store/AdRecord.h"
#include "core/store/Cp1250.h"
#include "core/store/KeyValue.h"
#include "core/store/StoreFile.h"

namespace kgl::bench {

namespace {

// The texts are written here in UTF-8 and stored as the program stores them, in Windows-1250.
constexpr std::array<std::string_view, 12> kCountries = {
    "Polska", "Polska", "Polska",  "Polska",   "Polska", "Niemcy",
    "Niemcy", "Czechy", "Francja", "Holandia", "Włochy", "Słowacja"};
constexpr std::array<std::string_view, 16> kStates = {
    "dolnośląskie",   "kujawsko-pomorskie",  "lubelskie",     "lubuskie",
    "łódzkie",        "małopolskie",         "mazowieckie",   "opolskie",
    "podkarpackie",   "podlaskie",           "pomorskie",     "śląskie",
    "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie"};
constexpr std::array<std::string_view, 24> kCities = {"Poznań",       "Wrocław",
                                                      "Łódź",         "Gdańsk",
                                                      "Kraków",       "Warszawa",
                                                      "Szczecin",     "Bydgoszcz",
                                                      "Białystok",    "Rzeszów",
                                                      "Kielce",       "Opole",
                                                      "Zielona Góra", "Gorzów Wielkopolski",
                                                      "Częstochowa",  "Świnoujście",
                                                      "Berlin",       "Hamburg",
                                                      "München",      "Praha",
                                                      "Lyon",         "Rotterdam",
                                                      "Milano",       "Bratislava"};
constexpr std::array<std::string_view, 8> kTypes = {"Bus",       "Ciągnik", "Dostawczy", "Naczepa",
                                                    "Przyczepa", "Solo",    "Tandem",    "Zestaw"};
constexpr std::array<std::string_view, 10> kBodies = {
    "Plandeka", "Firana", "Chłodnia", "Izoterma", "Furgon",
    "Mega",     "Jumbo",  "Wywrotka", "Cysterna", "Platforma"};
constexpr std::array<std::string_view, 5> kPrizes = {"do uzgodnienia", "2500 PLN", "1,35 EUR/km",
                                                     "3 800 zł + VAT", "wg stawki giełdowej"};
constexpr std::array<std::string_view, 12> kWords = {"palety EUR",
                                                     "załadunek",
                                                     "rozładunek",
                                                     "pilne",
                                                     "termin płatności 30 dni",
                                                     "ubezpieczenie OCP",
                                                     "wymiana palet",
                                                     "dowóz",
                                                     "możliwy doładunek",
                                                     "kierowca z doświadczeniem",
                                                     "ADR",
                                                     "zlecenie stałe"};
constexpr std::array<std::string_view, 6> kCompanies = {"PHU Trans-Pol",
                                                        "Spedycja Wielkopolska Sp. z o.o.",
                                                        "Przewozy Krajowe i Zagraniczne Żuraw",
                                                        "Logistyka Śląsk S.A.",
                                                        "Auto-Transport Bąk",
                                                        "Międzynarodowy Transport Drogowy Łoś"};
constexpr std::array<std::string_view, 6> kStreets = {"ul. Głogowska 112, 60-243 Poznań",
                                                      "ul. Świętokrzyska 4/12, 00-360 Warszawa",
                                                      "al. Jerozolimskie 200, 02-486 Warszawa",
                                                      "ul. Żeromskiego 15, 90-710 Łódź",
                                                      "ul. Łąkowa 3, 87-100 Toruń",
                                                      "os. Przyjaźni 8, 61-686 Poznań"};

constexpr int kLogins = 300;
constexpr int kDownloads = 40;  // stamps of earlier downloads the stored ads came with
// Stored ads take ids from kFirstId upward, while new ads in the download get ids above kFirstId +
// AdStore::kMaxAds, so the two ranges never overlap.
constexpr int kFirstId = 1000000;
constexpr const char* kUserLogin = "spedytor17";

// A small deterministic generator: the same files on every machine and every run.
class Rng {
public:
    // The whole sequence depends only on the seed: two Rng objects built with the same seed
    // produce identical draws.
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Advances the state by a fixed increment and scrambles it with xor-shift and multiply rounds,
    // so consecutive states give unrelated outputs; all arithmetic wraps modulo 2^64, as unsigned
    // types do.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Reduces a draw modulo n into [0, n); n must be positive, because zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // Inclusive at both ends: Between(6, 18) draws Below(13) and yields 6 to 18.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // Draws 0 to 99, so Chance(4) holds when the draw is 0, 1, 2 or 3.
    bool Chance(int percent) { return Below(100) < percent; }
    template <class Array>
    std::string_view Pick(const Array& items) {
        // Each slot is equally likely, so repeated entries weigh more: "Polska" fills five of the
        // twelve country slots, about 42%.
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

private:
    uint64_t state_;
};

// "%Y%m%d%H%M%S" of `today` moved by the given days, hours and minutes.
std::string Stamp(std::tm day, int days, int hours = 0, int minutes = 0) {
    // Fields may overflow or go negative, and mktime normalizes them into a valid date: a tm_mday
    // of 28 plus 5 days in a 30-day month becomes the 3rd of the next month, and -232 hours moves
    // back nine days and sixteen hours.
    day.tm_mday += days;
    day.tm_hour += hours;
    day.tm_min += minutes;
    // Lets mktime decide whether daylight saving applies at the shifted moment instead of keeping
    // the flag of the original day.
    day.tm_isdst = -1;
    std::mktime(&day);
    char text[32];
    // Fourteen digits and the terminator fit within the 32 bytes; the result is local time with no
    // zone marker.
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &day);
    return text;
}

template <std::size_t N>
void SetText(char (&field)[N], std::string_view utf8) {
    // Converts before copying, so the text reaches the field in single-byte Windows-1250, where
    // each Polish letter takes one byte instead of its two in UTF-8.
    CopyField(field, Utf8ToCp1250(utf8));
}

std::string Comment(Rng& rng) {
    // Most remarks are a line or two; a share fills most of the field.
    const int percent = rng.Below(100);
    // Target lengths: 70% of remarks draw 20 to 120 characters, 20% draw 200 to 500, and 10% draw
    // 900 to 1400.
    const std::size_t length = percent < 70   ? static_cast<std::size_t>(rng.Between(20, 120))
                               : percent < 90 ? static_cast<std::size_t>(rng.Between(200, 500))
                                              : static_cast<std::size_t>(rng.Between(900, 1400));
    std::string text;
    // Words are appended until the target is reached, so the text can overshoot it by one
    // separator and one word; "|BR|" joins about 20% of neighbouring words and ", " the rest.
    while (text.size() < length) {
        if (!text.empty())
            text += rng.Chance(20) ? "|BR|" : ", ";
        text += rng.Pick(kWords);
    }
    return text;
}

// Download 0 lands at 08:15 today, 1 at 02:15, 2 at 20:15 yesterday, and download 40 at 8 - 240 =
// -232 hours, which is 08:15 ten days ago.
std::string DownloadStamp(const std::tm& today, int download) {
    // One download every six hours, the latest this morning.
    return Stamp(today, 0, 8 - 6 * download, 15);
}

ADV MakeAd(Rng& rng, int32_t id, const std::tm& today, const std::string& dateDownload) {
    // Value-initialized, so any text field not set below stays all zeros, such as the state of an
    // end whose country is not "Polska".
    ADV ad{};
    ad.id = id;
    ad.pl = rng.Chance(50) ? 'P' : 'L';
    // All other dates hang off startDay, which runs from -14 to 10: the end falls 1 to 30 days
    // after it, so anywhere from day -13 to day 40, and date_add falls 0 to 3 days before it.
    const int startDay = rng.Between(-14, 10);
    SetText(ad.date_from, Stamp(today, startDay, rng.Between(6, 18)));
    // Validity ends from a few days ago (expired, until the next save) to weeks ahead.
    SetText(ad.date_to, Stamp(today, startDay + rng.Between(1, 30), rng.Between(6, 20)));
    // Both countries are drawn before any text is set, because the state fields below depend on
    // them.
    const std::string_view countryFrom = rng.Pick(kCountries);
    const std::string_view countryTo = rng.Pick(kCountries);
    SetText(ad.country_from, countryFrom);
    SetText(ad.country_to, countryTo);
    SetText(ad.city_from, rng.Pick(kCities));
    SetText(ad.city_to, rng.Pick(kCities));
    // Only a "Polska" end gets a state; any other end keeps its zeroed field.
    if (countryFrom == "Polska")
        SetText(ad.state_from, rng.Pick(kStates));
    if (countryTo == "Polska")
        SetText(ad.state_to, rng.Pick(kStates));
    SetText(ad.type, rng.Pick(kTypes));
    ad.length = rng.Between(3, 14);
    ad.capacity = rng.Between(10, 120);
    ad.tons = rng.Between(1, 24);
    SetText(ad.body, rng.Pick(kBodies));
    // About 10% of ads get "TAK" for ADR and 60% for OCP; "TAK" is also the text the "ADR do
    // Czech" filter sets.
    SetText(ad.adr, rng.Chance(10) ? "TAK" : "NIE");
    SetText(ad.ocp, rng.Chance(60) ? "TAK" : "NIE");
    SetText(ad.date_add, Stamp(today, startDay - rng.Between(0, 3), rng.Between(0, 23)));
    SetText(ad.date_download, dateDownload);
    SetText(ad.prize, rng.Pick(kPrizes));
    ad.num_of_z = rng.Between(0, 40);
    ad.num_of_r = rng.Between(0, 12);
    ad.card_id = rng.Between(1, 90000);
    const int author = rng.Below(kLogins);
    // Author number 17 out of kLogins gets the user's login, so roughly one ad in 300 is the
    // user's; the others read "firma" plus the number, such as "firma42".
    SetText(ad.login, author == 17 ? kUserLogin : "firma" + std::to_string(author));
    SetText(ad.comment, Comment(rng));
    SetText(ad.author_name, rng.Pick(kCompanies));
    SetText(ad.author_street, rng.Pick(kStreets));
    SetText(ad.author_fax, "+48 61 " + std::to_string(rng.Between(1000000, 9999999)));
    SetText(ad.author_mobile, "+48 " + std::to_string(rng.Between(500000000, 899999999)));
    // About 40% of stored ads start as read; WriteBenchData sets this to 0 for every downloaded
    // ad.
    ad.read = rng.Chance(40) ? 1 : 0;
    return ad;
}

// Only the name, both countries and the active flag are set; every other criterion keeps FILTER's
// default.
FILTER Route(std::string_view name, std::string_view from, std::string_view to, bool active) {
    FILTER f;
    f.name = Utf8ToCp1250(name);
    f.country_from = Utf8ToCp1250(from);
    f.country_to = Utf8ToCp1250(to);
    f.active = active;
    return f;
}

// Truncates any existing file and writes the bytes unchanged in binary mode; the temporary stream
// closes at the end of the statement.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::tm LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    // localtime_r fills the caller's struct rather than shared static storage; the time of day is
    // then zeroed, while the date and the daylight-saving flag stay as they are.
    localtime_r(&now, &today);
    today.tm_hour = 0;
    today.tm_min = 0;
    today.tm_sec = 0;
    return today;
}

AdStore MakeStoredAds(const std::tm& today) {
    // With a fixed seed the stored ads are identical on every run for a given day, and their ids
    // run from kFirstId to kFirstId + kMaxAds - 1 with no gaps.
    Rng rng(2024);
    AdStore ads;
    for (int i = 0; i < AdStore::kMaxAds; ++i) {
        // The latest download brought a few percent of the store; the rest came earlier.
        const int download = rng.Chance(4) ? 0 : rng.Between(1, kDownloads);
        ads.Merge(MakeAd(rng, kFirstId + i, today, DownloadStamp(today, download)));
    }
    return ads;
}

std::vector<FILTER> MakeBenchFilters() {
    std::vector<FILTER> filters;
    // Ten filters in use, of the kinds a dispatcher keeps: lanes, a vehicle, a town, a load.
    filters.push_back(Route("Polska - Niemcy", "Polska", "Niemcy", true));
    filters.push_back(Route("Niemcy - Polska", "Niemcy", "Polska", true));
    FILTER plandeka = Route("Plandeki krajowe", "Polska", "Polska", true);
    plandeka.body = Utf8ToCp1250("Plandeka Firana Mega");
    plandeka.cargo = false;
    filters.push_back(plandeka);
    FILTER poznan = Route("Z Poznania", "Polska", "", true);
    poznan.city_from = Utf8ToCp1250("Pozna");
    filters.push_back(poznan);
    FILTER heavy = Route("Ciężkie ładunki", "", "", true);
    heavy.vehicles = false;
    heavy.tons_min = 22;
    filters.push_back(heavy);
    FILTER adr = Route("ADR do Czech", "Polska", "Czechy", true);
    adr.adr = "TAK";
    filters.push_back(adr);
    FILTER cold = Route("Chłodnie z Holandii", "Holandia", "", true);
    cold.body = Utf8ToCp1250("Chłodnia Izoterma");
    filters.push_back(cold);
    FILTER silesia = Route("Śląsk - Małopolska", "Polska", "Polska", true);
    silesia.state_from = Utf8ToCp1250("śląskie");
    silesia.state_to = Utf8ToCp1250("małopolskie");
    filters.push_back(silesia);
    FILTER solo = Route("Solo do 12 t", "", "", true);
    solo.type = "Solo";
    solo.tons_max = 12;
    solo.length_max = 8;
    filters.push_back(solo);
    FILTER italy = Route("Włochy", "", "Włochy", true);
    italy.capacity_min = 80;
    filters.push_back(italy);
    // And ten kept for later, switched off.
    constexpr std::array<std::string_view, 10> kIdle = {
        "Francja", "Słowacja", "Holandia", "Czechy", "Niemcy",
        "Włochy",  "Polska",   "Francja",  "Czechy", "Słowacja"};
    // The idle filters are named "Zapas 1" to "Zapas 10", all start from "Polska", and take their
    // destinations from kIdle in order, repeats included.
    for (std::size_t i = 0; i < kIdle.size(); ++i)
        filters.push_back(Route("Zapas " + std::to_string(i + 1), "Polska", kIdle[i], false));
    return filters;
}

BenchData WriteBenchData(const std::filesystem::path& dir, const std::tm& today) {
    BenchData data;
    // The login and lastupdate (08:15 today) match the values written into conf.kgl below.
    data.login = kUserLogin;
    data.lastupdate = DownloadStamp(today, 0);
    // Midnight of today, so the stamp ends in six zeros.
    data.today = Stamp(today, 0);

    WriteBytes(dir / "advs.kgl", FormatStoreFile(MakeStoredAds(today)));

    // The next download: every other ad replaces a stored one, the rest are new.
    Rng rng(4048);
    std::vector<int32_t> storedIds(AdStore::kMaxAds);
    std::iota(storedIds.begin(), storedIds.end(), kFirstId);
    // A Fisher-Yates shuffle of the stored ids, so the replaced ads are scattered across the whole
    // id range rather than taken from its start.
    for (std::size_t i = storedIds.size() - 1; i > 0; --i)
        std::swap(storedIds[i],
                  storedIds[static_cast<std::size_t>(rng.Below(static_cast<int>(i) + 1))]);
    // 14:30 today, later than the stored lastupdate of 08:15, so this download is the newest one.
    const std::string downloaded = Stamp(today, 0, 14, 30);
    // The download starts with its stamp and ad count on key=value lines, continues with one
    // serialized ad after another, and ends with a message count of 0.
    std::string dwd =
        "lastupdate=" + downloaded + "\nadvs=" + std::to_string(AdStore::kMaxAds) + "\n";
    for (int i = 0; i < AdStore::kMaxAds; ++i) {
        // Even i takes shuffled stored id i/2, so no stored id repeats, and odd i takes an id
        // above every stored one: i = 0 gives storedIds[0], i = 1 gives kFirstId + kMaxAds + 1,
        // and i = 2 gives storedIds[1].
        const int32_t id = i % 2 == 0 ? storedIds[static_cast<std::size_t>(i / 2)]
                                      : kFirstId + AdStore::kMaxAds + i;
        ADV ad = MakeAd(rng, id, today, downloaded);
        // Every ad in a fresh download starts unread.
        ad.read = 0;
        WriteAd(ad, dwd);
    }
    dwd += "msgs=0\n";
    WriteBytes(dir / "dwd.kgl", dwd);

    WriteBytes(dir / kFiltersFileName, EncodeFilters(MakeBenchFilters()));

    // updatebefore is the download before lastupdate, at 02:15 today.
    WriteBytes(dir / "conf.kgl", "id=4711\nstartup=0\nremember=1\nlogin=" + data.login +
                                     "\nlastupdate=" + data.lastupdate +
                                     "\nupdatebefore=" + DownloadStamp(today, 1) + "\n");
    return data;
}

}  // namespace kgl::bench
