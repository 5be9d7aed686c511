#include "Fakes.h"

#include <fstream>

namespace kgl::test {

bool FakeTransport::DownloadToFile(const std::string& url, const std::filesystem::path& file) {
    downloadUrls.push_back(url);
    if (downloads.empty()) return false;
    std::optional<std::string> body = downloads.front();
    downloads.pop_front();
    if (!body) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *body;
    return static_cast<bool>(out);
}

}  // namespace kgl::test
