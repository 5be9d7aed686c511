/*
 * Prints one stored ad, found by its id, as the lines WriteAd writes for it. The record's end
 * marker is left out, and each line is converted from Windows-1250 to UTF-8 and made safe for the
 * terminal. With --pretty, the remarks line keeps its breaks as line feeds. An id that is no
 * number, or that no stored ad has, fails with a message.
 */
#include <sstream>

#include "cli/Commands.h"
#include "cli/StoredData.h"
#include "core/store/AdRecord.h"
#include "core/store/Cp1250.h"
#include "core/store/LineBreaks.h"
#include "core/store/SafeText.h"

namespace kgl::cli {

namespace {

constexpr char kCommentKey[] = "comment=";
constexpr char kRecordEnd[] = "koniec=1";

}  // namespace

int RunShow(CommandContext& context) {
    const std::string& idText = context.args.positional.front();
    const auto id = ParseInt(idText);
    if (!id)
        return Fail(context, "Nieprawidłowy numer ogłoszenia: " + idText + ".");

    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredDataForReading(app, context.err);

    // Only the first ad with this id is printed; the return below ends the search there.
    for (const ADV& ad : app.ads.records()) {
        if (ad.id != *id)
            continue;
        std::string record;
        WriteAd(ad, record);
        std::istringstream lines(record);
        for (std::string line; std::getline(lines, line);) {
            if (line == kRecordEnd)
                continue;
            // The remarks' breaks are the one layout a field brings; nothing else of it may
            // steer the terminal.
            SafeTextRule rule = kSafeForTerminal;
            // rfind with position 0 matches only at the start, so this picks the line whose key is
            // "comment=".
            if (context.args.HasFlag("--pretty") && line.rfind(kCommentKey, 0) == 0) {
                // The service's breaks become CR LF, then LF. The line-keeping rule lets those LFs
                // through, while every other control character is still replaced.
                line = CrLfToLineFeeds(ServiceBreaksToCrLf(line));
                rule = kSafeLinesForTerminal;
            }
            context.out << SafeText(Cp1250ToUtf8(line), rule) << '\n';
        }
        return 0;
    }
    return Fail(context, "Nie ma zapisanego ogłoszenia o numerze " + idText + ".");
}

}  // namespace kgl::cli
