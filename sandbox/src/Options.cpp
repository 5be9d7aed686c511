/*
 * Parses command-line arguments into Options, giving Polish error texts for the terminal, and
 * supplies the usage text. Every option except --help and -h takes the next argument as its value.
 * Numeric values must be whole decimal integers inside a range set for each option. An unknown
 * name, a missing value or a bad value stops parsing and returns no options. A repeated option
 * overwrites its earlier value.
 */
#include "Options.h"

#include <charconv>

namespace kgl::sandbox {
namespace {

// from_chars rejects leading spaces and '+', and the end check rejects trailing characters, so
// "80x" fails and "80" passes; overflow also fails, and `out` is left unchanged on any failure.
bool ReadNumber(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::string UsageText() {
    return "Użycie: exchange-sandbox [opcje]\n"
           "Lokalny zastępca serwisu giełdy Kargolek (tylko 127.0.0.1).\n\n"
           "  --port N               port (domyślnie 8080; 0 wybiera wolny port)\n"
           "  --db PLIK              plik bazy SQLite (domyślnie baza w pamięci)\n"
           "  --poll-ms N            okres odpytywania podawany klientowi (domyślnie 30000)\n"
           "  --banner 0|1           czy klient ma pokazywać baner (domyślnie 1)\n"
           "  --seed N               konta demonstracyjne i N przykładowych ogłoszeń (tylko do\n"
           "                         bazy bez ogłoszeń i wiadomości, więc ponowne uruchomienie\n"
           "                         z tą samą --db ich nie podwaja)\n"
           "  --new-ads-every S      co S sekund nowe ogłoszenie (i co trzeci raz wiadomość)\n"
           "  --combo PLIK           plik słowników combo.kgl dla danych przykładowych\n"
           "  --throttle N           każda odpowiedź najwyżej N bajtów na sekundę na połączenie\n"
           "                         (wolne łącze; domyślnie 0: bez ograniczenia)\n"
           "  --compression 0|1      czy odpowiedź na wolnym łączu jest kompresowana, gdy klient\n"
           "                         o to prosi (domyślnie 1; 0 do porównań)\n"
           "  --help                 ten opis\n\n"
           "Konta: demo/demo, spedytor/spedytor, blokada/blokada (zablokowane).\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Parsing goes on after --help, so a later bad option still returns an error.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // A name left without a value is reported as missing its value when it starts with "--",
        // and as unknown otherwise; a final "--port" gives "Brak wartości opcji --port".
        if (i + 1 >= args.size()) {
            return {std::nullopt, name.rfind("--", 0) == 0 ? "Brak wartości opcji " + name
                                                           : "Nieznana opcja: " + name};
        }
        // The value is consumed before the name is checked, which is why an unknown name gets an
        // error only once its value has been read.
        const std::string& value = args[++i];
        // Flags are read as integers first, so only "0" or "1" are accepted, and then turned into
        // bools.
        int banner = 1;
        int compression = 1;
        bool ok = true;
        if (name == "--port") {
            ok = ReadNumber(value, 0, 65535, options.port);
        } else if (name == "--db") {
            options.dbPath = value;
        } else if (name == "--poll-ms") {
            // Zero is refused, matching the client, which reads a zero period as a failed
            // connection.
            ok = ReadNumber(value, 1, 86400000, options.pollMs);
        } else if (name == "--banner") {
            ok = ReadNumber(value, 0, 1, banner);
            options.banner = banner == 1;
        } else if (name == "--seed") {
            // Any accepted value, 0 included, differs from the default -1, which means no seeding.
            ok = ReadNumber(value, 0, 50000, options.seedAds);
        } else if (name == "--new-ads-every") {
            ok = ReadNumber(value, 1, 86400, options.newAdsEvery);
        } else if (name == "--throttle") {
            ok = ReadNumber(value, 0, 1000000000, options.throttleBytesPerSecond);
        } else if (name == "--compression") {
            ok = ReadNumber(value, 0, 1, compression);
            options.compression = compression == 1;
        } else if (name == "--combo") {
            options.comboPath = value;
        } else {
            return {std::nullopt, "Nieznana opcja: " + name};
        }
        if (!ok) {
            return {std::nullopt, "Nieprawidłowa wartość opcji " + name + ": " + value};
        }
    }
    // The error text stays empty on success.
    return {options, {}};
}

}  // namespace kgl::sandbox
