/*
 * Runs the list command. Every option is checked before the data directory is read, so a bad value
 * fails without loading anything. Then the stored data is loaded, the requested sorts are applied,
 * the ads are narrowed by a search when asked, and either the whole view is printed as CSV or one
 * page of it as tab-separated rows under the page's label.
 */
#include <cctype>
#include <optional>

#include "cli/Commands.h"
#include "cli/StoredData.h"
#include "cli/TerminalText.h"
#include "core/adlist/AdCsv.h"
#include "core/adlist/Columns.h"
#include "core/adlist/ListViewState.h"
#include "core/adlist/SearchIndex.h"
#include "core/adlist/Sorting.h"
#include "core/adlist/ViewModes.h"
#include "core/store/Stamps.h"

namespace kgl::cli {

namespace {

// "--today RRRRMMDD" as today's stamp; empty when the text is not eight digits.
std::string TodayFromOption(const std::string& date) {
    // Only the characters are checked, not the digits' values. Eight digits gain six zeros, giving
    // the fourteen-character stamp with the time at midnight.
    if (date.size() != 8)
        return {};
    for (unsigned char c : date) {
        if (!std::isdigit(c))
            return {};
    }
    return date + "000000";
}

}  // namespace

int RunList(CommandContext& context) {
    const CliArguments& args = context.args;

    ViewMode mode = ViewMode::AllAds;
    if (const auto text = args.Option("--mode")) {
        const auto value = ParseInt(*text);
        // A non-number and a number that ViewModeOfNumber does not name both leave `named` empty,
        // so both fail the same way.
        const auto named = value ? ViewModeOfNumber(*value) : std::nullopt;
        if (!named)
            return Fail(context, "Nieprawidłowy widok: " + *text + " (dozwolone 1-11).");
        mode = *named;
    }
    const bool csv = args.HasFlag("--csv");
    int page = 0;
    if (const auto text = args.Option("--page")) {
        if (csv)
            return Fail(context,
                        "Opcji --page nie można łączyć z --csv: plik CSV obejmuje cały widok.");
        const auto value = ParseInt(*text);
        // Pages count from zero, so 0 is the first page; only negative numbers and non-numbers are
        // refused.
        if (!value || *value < 0)
            return Fail(context, "Nieprawidłowy numer strony: " + *text + ".");
        page = *value;
    }
    std::vector<int> sortColumns;
    // --sort may be given more than once; each column is kept in the order given, and the range
    // check refuses anything outside 0 to kAdColumnCount - 1.
    for (const std::string& text : args.Options("--sort")) {
        const auto value = ParseInt(text);
        if (!value || *value < 0 || *value >= kAdColumnCount)
            return Fail(context, "Nieprawidłowa kolumna sortowania: " + text + " (dozwolone 0-7).");
        sortColumns.push_back(*value);
    }
    std::string today = TodayStamp(context.services.clock);
    if (const auto text = args.Option("--today")) {
        today = TodayFromOption(*text);
        if (today.empty())
            return Fail(context, "Nieprawidłowa data: " + *text + " (oczekiwano RRRRMMDD).");
    }

    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredDataForReading(app, context.err);
    // The sorts run only after the data is loaded, one per --sort in the order given, each on the
    // order the previous one left.
    for (int column : sortColumns)
        SortAds(app.ads, app.sort, app.login, column);

    AdListInputs inputs = ListInputsOf(app);
    std::optional<SearchNarrowing> narrowing;
    // The index is built only for --find. `inputs.search` points into `narrowing`, which lives to
    // the end of the function; when NarrowBySearch gives nothing, the pointer is set back to null.
    if (const auto typed = args.Option("--find")) {
        SearchIndex index;
        index.Rebuild(app.ads);
        narrowing = NarrowBySearch(index, app.ads, *typed);
        inputs.search = narrowing ? &*narrowing : nullptr;
    }
    if (csv) {
        // CSV takes every ad the view selects, with no paging.
        context.out << AdsCsv(app.ads, SelectListedAds(inputs, mode, today));
        return 0;
    }
    ListViewState view;
    // The shown page gives a label and rows that are indexes into app.ads, so each row is looked
    // up in the store below.
    const AdPage shown = ShowAds(view, inputs, {mode, page}, today);
    context.out << shown.label << '\n';
    for (int index : shown.rows) {
        const ADV& ad = app.ads[index];
        // Each row starts with the ad's id and read state, then gives every column's cell text.
        context.out << ad.id << '\t' << ad.read;
        for (int column = 0; column < kAdColumnCount; ++column)
            context.out << '\t' << TerminalText(CellText(ad, column, app.login));
        context.out << '\n';
    }
    return 0;
}

}  // namespace kgl::cli
