#include <algorithm>

#include "core/store/FileOpen.h"

namespace kgl {

std::optional<std::string> ReadFileStart(const std::filesystem::path& file, std::size_t limit) {
    std::FILE* in = OpenForReading(file);
    if (in == nullptr)
        return std::nullopt;
    std::string bytes;
    // Grows with what the file holds, never to the limit up front.
    char chunk[64 * 1024];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
        const std::size_t got = std::fread(chunk, 1, want, in);
        bytes.append(chunk, got);
        if (got < want)
            break;
    }
    std::fclose(in);
    return bytes;
}

}  // namespace kgl
