#include <sys/stat.h>

#include "core/store/FileOpen.h"

namespace kgl {

std::FILE* OpenForReading(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    // A directory opens on POSIX systems but is not a file to read.
    struct stat info {};
    if (in != nullptr && (fstat(fileno(in), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(in);
        return nullptr;
    }
    return in;
}

}  // namespace kgl
