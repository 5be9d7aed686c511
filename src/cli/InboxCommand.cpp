/*
 * Prints the stored messages, one line each: the message's index in the store, then its sender,
 * write date and title, tab-separated and made safe for the terminal.
 */
#include "cli/Commands.h"
#include "cli/StoredData.h"
#include "cli/TerminalText.h"

namespace kgl::cli {

int RunInbox(CommandContext& context) {
    AppData app;
    app.data_dir = context.dataDir;
    LoadStoredDataForReading(app, context.err);

    for (int i = 0; i < app.msgs.msgs_count(); ++i) {
        const KGL_MSG& msg = app.msgs[i];
        context.out << i << '\t' << TerminalText(msg.from) << '\t' << TerminalText(msg.write_date)
                    << '\t' << TerminalText(msg.title) << '\n';
    }
    return 0;
}

}  // namespace kgl::cli
