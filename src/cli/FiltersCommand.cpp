#include "cli/Commands.h"
#include "cli/StoredData.h"
#include "cli/TerminalText.h"
#include "core/filters/FilterFields.h"

namespace kgl::cli {

// One line a filter: whether it is on, then its other fields in their order, tab-separated.
int RunFilters(CommandContext& context) {
    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredDataForReading(app, context.err);

    for (const FILTER& filter : app.filters) {
        context.out << (filter.active ? 1 : 0);
        for (const FilterField& field : kFilterFields) {
            if (field.flag == &FILTER::active)
                continue;
            context.out << '\t';
            if (field.text != nullptr)
                context.out << TerminalText(filter.*field.text);
            else if (field.bound != nullptr)
                context.out << filter.*field.bound;
            else
                context.out << (filter.*field.flag ? 1 : 0);
        }
        context.out << '\n';
    }
    return 0;
}

}  // namespace kgl::cli
