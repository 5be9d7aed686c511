#include "Commands.h"
#include "StoredData.h"
#include "store/Cp1250.h"

namespace kgl::cli {

int RunFilters(CommandContext& context) {
    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredDataForReading(app, context.err);

    auto text = [](const std::string& bytes) { return '\t' + Cp1250ToUtf8(bytes); };
    for (const FILTER& f : app.filters) {
        context.out << (f.active ? 1 : 0) << text(f.name) << text(f.country_from)
                    << text(f.country_to) << text(f.state_from) << text(f.state_to)
                    << text(f.city_from) << text(f.city_to) << '\t' << f.capacity_min << '\t'
                    << f.capacity_max << '\t' << f.tons_min << '\t' << f.tons_max << '\t'
                    << f.length_min << '\t' << f.length_max << '\t' << (f.vehicles ? 1 : 0) << '\t'
                    << (f.cargo ? 1 : 0) << text(f.type) << text(f.body) << text(f.adr) << '\n';
    }
    return 0;
}

}  // namespace kgl::cli
