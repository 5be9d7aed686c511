/*
 * Implements the fake transport's file download, which takes queued bodies in order and writes
 * them to the target file, and the helper that feeds one body through an update cycle.
 */
#include "Fakes.h"

#include "core/app/AppData.h"

#include <fstream>

namespace kgl::test {

TransferResult FakeTransport::DownloadToFile(const std::string& url,
                                             const std::filesystem::path& file,
                                             TransferProgress& progress) {
    downloadUrls.push_back(url);
    // Checked before the queue, so a cancelled download leaves the queued body for the next one.
    if (progress.cancel)
        return {.failure = {}, .cancelled = true};
    if (downloads.empty())
        return {kUnreachable};
    std::optional<std::string> body = downloads.front();
    downloads.pop_front();
    if (!body)
        return {"Połączenie zostało przerwane przed końcem odpowiedzi serwera (18)"};
    if (*body == kLeaveTheFile)
        return {};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *body;
    progress.received = body->size();
    if (!out)
        return {"Nie można zapisać pobranych danych na dysku (23)"};
    return {};
}

UpdateCheck DeliverDownload(UpdateCycle& cycle, AppData& app, FakeTransport& transport,
                            std::optional<std::string> body) {
    // Queued first, so the cycle's download receives this body.
    transport.downloads.push_back(std::move(body));
    app.update_pending = 1;
    return cycle.CheckForUpdate();
}

}  // namespace kgl::test
