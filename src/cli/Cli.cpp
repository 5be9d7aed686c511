/*
 * Dispatches one command line of the terminal tool. A static table gives each subcommand its
 * handler, the options that take a value, the allowed flags, the exact number of positional words
 * and its help text. RunCli looks up the first word, splits the rest with ParseArguments, and
 * rejects unknown flags and wrong positional counts. It then resolves and checks the data
 * directory, and only after that calls the handler with a CommandContext. Every rejection writes
 * one line to the error stream and returns 1.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <map>

#include "cli/Commands.h"
#include "core/app/DataDirectoryCheck.h"
#include "core/store/PathText.h"

namespace kgl::cli {

namespace {

// Top-level usage text, which RunCli writes to the error stream when no words are given and to the
// output for --help or -h.
constexpr char kUsage[] =
    "Użycie: kargolek-cli POLECENIE [--dir KATALOG] [OPCJE]\n"
    "\n"
    "Polecenia:\n"
    "  list     strona listy ogłoszeń w wybranym widoku\n"
    "  show     wszystkie pola jednego ogłoszenia\n"
    "  inbox    zapisane wiadomości\n"
    "  filters  zapisane filtry\n"
    "  sync     logowanie, sprawdzenie nowości i pobranie ich z serwera\n"
    "\n"
    "--dir KATALOG  katalog danych (domyślnie ten, którego używa program Kargolek)\n"
    "POLECENIE --help opisuje opcje polecenia.\n"
    "\n"
    "Znaki sterujące w tekstach z giełdy i z plików (nazwy, trasy, uwagi, tytuły, filtry)\n"
    "są wypisywane jako \xEF\xBF\xBD, więc nie sterują terminalem. Tabulatory i nowe wiersze\n"
    "pochodzą tylko z układu wyjścia. Plik CSV (list --csv) nie ma innych znaków\n"
    "sterujących niż tabulatory i podziały wierszy.\n";

// One subcommand's entry in the table.
struct CommandInfo {
    int (*run)(CommandContext&);
    // Options that consume the following word. They are handed to ParseArguments, so an option
    // missing here would be parsed as a flag and its value as a positional word.
    std::vector<std::string> valueOptions;
    // Valueless switches allowed for the command; --help needs no entry because RunCli answers it
    // before this list is checked.
    std::vector<std::string> flags;
    // The number of positional words must match this exactly: show takes its number, the other
    // commands take none.
    std::size_t positionalWords;
    const char* help;
};

const std::map<std::string, CommandInfo>& CommandTable() {
    // Built once, on first use, and kept for the life of the process; lookups are by exact command
    // name.
    static const std::map<std::string, CommandInfo> table = {
        {"list",
         {RunList,
          {"--dir", "--mode", "--page", "--sort", "--today", "--find"},
          {"--csv"},
          0,
          "Użycie: kargolek-cli list [--dir KATALOG] [--mode N] [--page P] [--sort K]... "
          "[--today RRRRMMDD] [--find TEKST] [--csv]\n"
          "Wczytuje katalog danych jak program przy starcie, sortuje według kolumny K (0-7) tyle\n"
          "razy, ile podano --sort, i wypisuje stronę P (od 0) widoku N (1-11, domyślnie 3).\n"
          "Pierwszy wiersz to opis z paska stron, dalej jeden wiersz na ogłoszenie: numer,\n"
          "obrazek (0 nieprzeczytane, 1 przeczytane) i osiem kolumn listy, rozdzielone "
          "tabulatorem.\n"
          "--find zawęża widok do ogłoszeń, które zawierają każde słowo TEKSTU (trasa, typ,\n"
          "nadwozie, uwagi, login, numer), bez względu na wielkość liter i polskie znaki.\n"
          "--csv wypisuje zamiast strony cały widok jako plik CSV dla arkusza kalkulacyjnego\n"
          "(UTF-8 ze znacznikiem BOM, średniki, jedna kolumna na pole ogłoszenia), ten sam,\n"
          "który zapisuje polecenie programu „Eksportuj widok do pliku…”.\n"}},
        {"show",
         {RunShow,
          {"--dir"},
          {"--pretty"},
          1,
          "Użycie: kargolek-cli show NUMER [--dir KATALOG] [--pretty]\n"
          "Wypisuje każde pole zapisanego ogłoszenia jako wiersz klucz=wartość. Z --pretty\n"
          "podziały wierszy uwag (|BR|) są pokazane jako nowe wiersze.\n"}},
        {"inbox",
         {RunInbox,
          {"--dir"},
          {},
          0,
          "Użycie: kargolek-cli inbox [--dir KATALOG]\n"
          "Jeden wiersz na zapisaną wiadomość: numer kolejny, nadawca, data napisania i tytuł,\n"
          "rozdzielone tabulatorem.\n"}},
        {"filters",
         {RunFilters,
          {"--dir"},
          {},
          0,
          "Użycie: kargolek-cli filters [--dir KATALOG]\n"
          "Jeden wiersz na zapisany filtr: czy aktywny (1/0), nazwa i pozostałe pola filtra,\n"
          "rozdzielone tabulatorem.\n"}},
        {"sync",
         {RunSync,
          {"--dir", "--login", "--timeout"},
          {"--password-stdin", "--remember"},
          0,
          "Użycie: kargolek-cli sync [--dir KATALOG] [--login LOGIN] [--password-stdin]\n"
          "                          [--remember] [--timeout SEKUNDY]\n"
          "Loguje się do serwisu (hasło z bezpiecznego schowka albo, z --password-stdin, z\n"
          "pierwszego wiersza wejścia), sprawdza nowości i gdy są, pobiera je, dołącza do\n"
          "zapisanych danych i zapisuje. Wypisuje liczby nowych ogłoszeń i wiadomości.\n"
          "Pobieranie nowości trwające dłużej niż SEKUNDY zostaje przerwane, a zapisane dane\n"
          "pozostają bez zmian. Bez --timeout pobieranie może trwać 5 minut i dodatkowo\n"
          "minutę na każdy megabajt pobieranych danych, jak w programie Kargolek.\n"
          "Login i hasło służą tylko temu uruchomieniu; z --remember program Kargolek\n"
          "zapamiętuje je tak, jak po zaznaczeniu „Pamiętaj hasło”.\n"
          "Gdy magazyn haseł systemu nie przyjmie hasła, synchronizacja i tak się odbywa,\n"
          "komunikat o tym trafia na standardowe wyjście błędów, a kod wyjścia to 2.\n"
          "Gdy w katalogu danych zapisuje już inny program Kargolek (okno albo druga\n"
          "synchronizacja), sync kończy się bez zmian z kodem 1.\n"}},
    };
    return table;
}

}  // namespace

int Fail(CommandContext& context, const std::string& message) {
    context.err << message << '\n';
    return 1;
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, CliServices& services) {
    // -h is recognised only as the first word; after a command it would be a positional word and
    // fail the count check.
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        (args.empty() ? err : out) << kUsage;
        // Giving no words at all is a misuse (status 1); asking for help is not (status 0).
        return args.empty() ? 1 : 0;
    }
    const auto command = CommandTable().find(args.front());
    if (command == CommandTable().end()) {
        err << "Nieznane polecenie: " << args.front() << ". Zobacz kargolek-cli --help.\n";
        return 1;
    }
    const CommandInfo& info = command->second;

    CliArguments parsed;
    std::string error;
    // The first word, already known to be a command, becomes parsed.command because it does not
    // start with "--".
    if (!ParseArguments(args, info.valueOptions, parsed, error)) {
        err << error << '\n';
        return 1;
    }
    // Checked before the flag list and the positional count, so "COMMAND --help" prints that
    // command's help even alongside unknown flags; a missing option value is still reported first.
    if (parsed.HasFlag("--help")) {
        out << info.help;
        return 0;
    }
    for (const std::string& flag : parsed.flags) {
        if (std::find(info.flags.begin(), info.flags.end(), flag) == info.flags.end()) {
            err << "Nieznana opcja: " << flag << ". Zobacz kargolek-cli " << parsed.command
                << " --help.\n";
            return 1;
        }
    }
    if (parsed.positional.size() != info.positionalWords) {
        err << "Nieprawidłowe argumenty. Zobacz kargolek-cli " << parsed.command << " --help.\n";
        return 1;
    }

    std::filesystem::path dataDir;
    // When --dir is given more than once, Option takes the last value.
    if (const auto dir = parsed.Option("--dir"))
        dataDir = PathFromText(*dir);
    else
        dataDir = services.defaultDataDirectory();
    // A problem with the data directory stops here, so no handler runs against an unusable
    // directory.
    if (const DataDirectoryProblem problem = CheckDataDirectory(dataDir);
        problem != DataDirectoryProblem::None) {
        err << DataDirectoryProblemText(problem, dataDir) << '\n';
        return 1;
    }

    // The context holds references to the parsed arguments and streams, which are valid only for
    // this call.
    CommandContext context{parsed, in, out, err, services, dataDir};
    return info.run(context);
}

}  // namespace kgl::cli
